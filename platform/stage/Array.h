#pragma once

// Array<T>: a reference-counted vector of retained objects, the container the app
// hands records around in.
//
//   auto* days = stage::Array<QTraining>::create();
//   days->add(training);            // retained by the array
//   for (auto& day : *days) ...

#include "stage/Create.h"
#include "stage/Ref.h"
#include "stage/RefPtr.h"

#include <vector>

namespace stage {

template<class T> class Array : public Ref {
    STAGE_CREATABLE
public:
    static Array* create() { return stage::create<Array>(); }

    void add(T* object) { m_items.emplace_back(object); }
    void insert(size_t index, T* object) { m_items.emplace(m_items.begin() + static_cast<long>(index), object); }
    void removeAt(size_t index) { m_items.erase(m_items.begin() + static_cast<long>(index)); }
    void remove(T* object) { std::erase(m_items, RefPtr<T>(object)); }
    void clear() { m_items.clear(); }

    size_t count() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    // nullptr when index is out of range: callers read records defensively.
    T* at(size_t index) const { return index < m_items.size() ? m_items[index].get() : nullptr; }
    T* first() const { return at(0); }
    T* last() const { return m_items.empty() ? nullptr : m_items.back().get(); }
    bool contains(const T* object) const
    {
        for (auto& item : m_items)
            if (item.get() == object)
                return true;
        return false;
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    const std::vector<RefPtr<T>>& items() const { return m_items; }

protected:
    Array() = default;
    bool init() { return true; }

private:
    std::vector<RefPtr<T>> m_items;
};

} // namespace stage
