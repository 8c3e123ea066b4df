#pragma once

// Jni: the backend that calls the real host, a Java program, through JNI. Static
// methods are found with FindClass and GetStaticMethodID by class path, name and
// signature; arguments and results are converted from the signature (JniConvert.h);
// local references are released after each call; a missing class or method, or a
// Java exception, makes the call fall back under the calling rule.
//
// JNI_OnLoad installs one when a JVM loads libvelora.so; a program that starts its
// own JVM does it by hand:
//   host::jni::setJavaVM(vm);
//   host::setBackend(host::jni::Jni::create());

#include "host/Backend.h"
#include "stage/Create.h"

namespace host::jni {

class Jni : public Backend {
    STAGE_CREATABLE
public:
    static Jni* create() { return stage::create<Jni>(); }

    std::optional<Value> callStatic(std::string_view classPath, std::string_view method, std::string_view signature,
                                    const std::vector<Value>& args) override;
    bool hasStatic(std::string_view classPath, std::string_view method, std::string_view signature) override;

protected:
    Jni() = default;
    bool init() { return true; }
};

} // namespace host::jni

namespace host {
using Jni = jni::Jni;
}
