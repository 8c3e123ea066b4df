#include "window/LazyLibrary.h"

#include "stage/Log.h"

#include <dlfcn.h>

namespace stage {

void LazyLibrary::open()
{
    std::call_once(m_opened, [this] {
        // Global: a library opened later (SDL2_mixer) finds these functions as if
        // the program had been linked with it.
        void* handle = dlopen(m_soname.c_str(), RTLD_NOW | RTLD_GLOBAL);
        m_handle.store(handle, std::memory_order_release);
        if (!handle) {
            const char* why = dlerror();
            m_error = why ? why : ("cannot open " + m_soname);
            log("%s cannot be opened: %s", m_soname.c_str(), m_error.c_str());
        }
    });
}

void* LazyLibrary::find(const char* name)
{
    open();
    void* handle = m_handle.load(std::memory_order_acquire);
    if (!handle)
        return nullptr;
    void* function = dlsym(handle, name);
    if (!function)
        log("%s has no function %s", m_soname.c_str(), name);
    return function;
}

} // namespace stage
