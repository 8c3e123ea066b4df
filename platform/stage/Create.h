#pragma once

// The one two-phase construction helper: allocate, run init(args...), and return
// the object autoreleased, or destroy it and return nullptr when init fails.
//
//   class Sprite : public Node {
//       STAGE_CREATABLE
//   public:
//       static Sprite* create(const std::string& file) { return stage::create<Sprite>(file); }
//   protected:
//       Sprite() = default;
//       bool init(const std::string& file);
//   };

#include <new>
#include <utility>

namespace stage {

struct Creator {
    template<class T, class... Args> static T* make(Args&&... args)
    {
        T* object = new (std::nothrow) T();
        if (!object)
            return nullptr;
        if (!object->init(std::forward<Args>(args)...)) {
            delete object;
            return nullptr;
        }
        object->autorelease();
        return object;
    }
};

template<class T, class... Args> T* create(Args&&... args) { return Creator::make<T>(std::forward<Args>(args)...); }

} // namespace stage

// Lets stage::create reach protected constructors, init and destructors.
#define STAGE_CREATABLE friend struct ::stage::Creator;
