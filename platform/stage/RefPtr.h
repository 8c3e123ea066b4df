#pragma once

// RefPtr<T>: the owning pointer for Ref objects. Assigning retains the new object
// and releases the old one, so properties need no hand-written retain/release.
//
//   stage::RefPtr<Node> m_child;     // a retained field
//   m_child = Node::create();        // retained; the pool's reference drains later

#include <cstddef>
#include <functional>
#include <utility>

namespace stage {

template<class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) { }
    RefPtr(T* p)
        : m_ptr(p)
    {
        if (m_ptr)
            m_ptr->retain();
    }
    RefPtr(const RefPtr& o)
        : RefPtr(o.m_ptr)
    {
    }
    RefPtr(RefPtr&& o) noexcept
        : m_ptr(std::exchange(o.m_ptr, nullptr))
    {
    }
    template<class U>
    RefPtr(const RefPtr<U>& o)
        : RefPtr(static_cast<T*>(o.get()))
    {
    }
    ~RefPtr()
    {
        if (m_ptr)
            m_ptr->release();
    }

    RefPtr& operator=(const RefPtr& o)
    {
        reset(o.m_ptr);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept
    {
        if (this != &o) {
            T* old = std::exchange(m_ptr, std::exchange(o.m_ptr, nullptr));
            if (old)
                old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* p)
    {
        reset(p);
        return *this;
    }
    RefPtr& operator=(std::nullptr_t)
    {
        reset(nullptr);
        return *this;
    }

    // Retains p before releasing the old value, so self-assignment is safe.
    void reset(T* p = nullptr)
    {
        if (p)
            p->retain();
        T* old = std::exchange(m_ptr, p);
        if (old)
            old->release();
    }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    operator T*() const { return m_ptr; }

private:
    T* m_ptr = nullptr;
};

} // namespace stage

template<class T> struct std::hash<stage::RefPtr<T>> {
    size_t operator()(const stage::RefPtr<T>& p) const noexcept { return std::hash<T*>()(p.get()); }
};
