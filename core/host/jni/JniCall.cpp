/*
 * Makes one Java call from start to end: the arguments become an array of jvalue, the kind of the
 * declared result picks the matching Call...MethodA function, and what comes back becomes a Value.
 * Exceptions are checked after each stage, because JNI permits hardly any calls while one is
 * pending. An engaged optional holding a null Value means the call worked but gave nothing, as
 * with void or a Java null; nullopt means it failed.
 */
#include "host/jni/JniCall.h"

#include "host/jni/JniConvert.h"
#include "host/jni/JniRuntime.h"

namespace host::jni {

std::optional<Value> callJava(JNIEnv* env, jclass cls, jobject object, jmethodID method, const Signature& signature,
                              const std::vector<Value>& args, std::string_view context)
{
    // Room for one reference per argument plus 16 spare ones; the frame's destructor serves every
    // return below.
    LocalFrame frame(env, jint(signature.arguments.size()) + 16);
    if (!frame.ok())
        return std::nullopt;

    std::vector<jvalue> values(signature.arguments.size());
    // The signature sets the count: a missing argument is converted from a null Value, a surplus
    // one is ignored.
    for (size_t i = 0; i < values.size(); ++i)
        toJava(env, signature.arguments[i], i < args.size() ? args[i] : Value(), values[i], context);
    if (clearException(env, context))
        return std::nullopt;
    const jvalue* a = values.data();

    using K = JavaType::Kind;
    // A null object selects the static functions, so an instance method must come with a non-null
    // object.
    bool isStatic = object == nullptr;
    Value result;
    jobject returned = nullptr;
    switch (signature.result.kind()) {
    case K::Void:
        isStatic ? env->CallStaticVoidMethodA(cls, method, a) : env->CallVoidMethodA(object, method, a);
        break;
    case K::Boolean:
        result = (isStatic ? env->CallStaticBooleanMethodA(cls, method, a) : env->CallBooleanMethodA(object, method, a))
                 != JNI_FALSE;
        break;
    case K::Byte:
        result = int(isStatic ? env->CallStaticByteMethodA(cls, method, a) : env->CallByteMethodA(object, method, a));
        break;
    case K::Char:
        result = int(isStatic ? env->CallStaticCharMethodA(cls, method, a) : env->CallCharMethodA(object, method, a));
        break;
    case K::Short:
        result = int(isStatic ? env->CallStaticShortMethodA(cls, method, a) : env->CallShortMethodA(object, method, a));
        break;
    case K::Int:
        result = int(isStatic ? env->CallStaticIntMethodA(cls, method, a) : env->CallIntMethodA(object, method, a));
        break;
    case K::Long:
        result
            = int64_t(isStatic ? env->CallStaticLongMethodA(cls, method, a) : env->CallLongMethodA(object, method, a));
        break;
    case K::Float:
        result
            = float(isStatic ? env->CallStaticFloatMethodA(cls, method, a) : env->CallFloatMethodA(object, method, a));
        break;
    case K::Double:
        result = double(isStatic ? env->CallStaticDoubleMethodA(cls, method, a)
                                 : env->CallDoubleMethodA(object, method, a));
        break;
    case K::Object:
    case K::Array:
        returned = isStatic ? env->CallStaticObjectMethodA(cls, method, a) : env->CallObjectMethodA(object, method, a);
        break;
    }
    // Checked before the result is used, since the return value of a call that threw means
    // nothing.
    if (clearException(env, context))
        return std::nullopt;
    if (returned) {
        result = fromJava(env, signature.result, returned, context);
        if (clearException(env, context))
            return std::nullopt;
    } else if (signature.result.kind() == K::Object || signature.result.kind() == K::Array) {
        // null is an answer ("no cover", "no fix"): it reads as the neutral value.
        result = Value();
    }
    return result;
}

} // namespace host::jni
