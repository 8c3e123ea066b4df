/*
 * Resolves a static Java method step by step (environment, signature, class, method id) and stops
 * at the first step that fails, so callJava runs only when each of them is in hand. hasStatic
 * takes the same path and stops short of the call.
 */
#include "host/jni/Jni.h"

#include "host/Signature.h"
#include "host/jni/JniCall.h"
#include "host/jni/JniRuntime.h"

#include <string>

namespace host::jni {

std::optional<Value> Jni::callStatic(std::string_view classPath, std::string_view method, std::string_view signature,
                                     const std::vector<Value>& args)
{
    JNIEnv* e = env();
    auto sig = Signature::parse(signature);
    if (!e || !sig)
        return std::nullopt;
    jclass cls = findClass(e, classPath);
    if (!cls)
        return std::nullopt;
    jmethodID id = findStaticMethod(e, cls, classPath, method, signature);
    if (!id)
        return std::nullopt;
    // Names the call in log messages, in the form a/B.run(I)V, which tells overloads apart.
    std::string context = std::string(classPath) + "." + std::string(method) + std::string(signature);
    return callJava(e, cls, nullptr, id, *sig, args, context);
}

bool Jni::hasStatic(std::string_view classPath, std::string_view method, std::string_view signature)
{
    JNIEnv* e = env();
    if (!e || !Signature::parse(signature))
        return false;
    jclass cls = findClass(e, classPath);
    return cls && findStaticMethod(e, cls, classPath, method, signature);
}

} // namespace host::jni
