/*
 * Keeps a Java object alive through a global reference and calls its instance methods by name and
 * signature, looking the method up on the object's own class at each call.
 */
#include "host/jni/JniObject.h"

#include "host/Value.h"
#include "host/jni/JniCall.h"
#include "host/jni/JniRuntime.h"

namespace host::jni {

bool JniObject::init(JNIEnv* env, jobject object)
{
    if (!env || !object)
        return false;
    m_ref = env->NewGlobalRef(object);
    return m_ref != nullptr;
}

JniObject::~JniObject()
{
    // After the VM is gone (or going) the reference goes with it.
    if (!m_ref)
        return;
    // env() attaches the destroying thread when needed, so the last release may happen on a thread
    // Java did not start.
    if (JNIEnv* e = env())
        e->DeleteGlobalRef(m_ref);
}

std::optional<Value> JniObject::invoke(std::string_view method, std::string_view signature,
                                       const std::vector<Value>& args)
{
    JNIEnv* e = env();
    auto sig = Signature::parse(signature);
    if (!e || !sig || !m_ref)
        return std::nullopt;
    // Local references made below, such as cls, are dropped on every return path.
    LocalFrame frame(e, 8);
    if (!frame.ok())
        return std::nullopt;
    jclass cls = e->GetObjectClass(m_ref);
    jmethodID id = cls ? findMethod(e, cls, method, signature) : nullptr;
    if (!id)
        return std::nullopt;
    std::string context = "(object)." + std::string(method) + std::string(signature);
    return callJava(e, nullptr, m_ref, id, *sig, args, context);
}

} // namespace host::jni
