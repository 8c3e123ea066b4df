// The library's load and unload hooks when a JVM loads libvelora.so: keep the VM,
// remember the loading thread's class loader for threads the host did not start,
// and make JNI the bridge's backend.

#include "host/Bridge.h"
#include "host/jni/Jni.h"
#include "host/jni/JniConvert.h"
#include "host/jni/JniRuntime.h"
#include "stage/Log.h"

#include <jni.h>

namespace {

// Asks Thread.currentThread().getContextClassLoader() through JNI. Any failure clears the pending
// exception and gives null, so loading goes on without a fallback loader. The result is a local
// reference that dies with the caller's frame.
jobject contextClassLoader(JNIEnv* env)
{
    jclass thread = env->FindClass("java/lang/Thread");
    if (!thread) {
        env->ExceptionClear();
        return nullptr;
    }
    jmethodID current = env->GetStaticMethodID(thread, "currentThread", "()Ljava/lang/Thread;");
    jmethodID loader = env->GetMethodID(thread, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
    if (!current || !loader) {
        env->ExceptionClear();
        return nullptr;
    }
    jobject self = env->CallStaticObjectMethod(thread, current);
    if (env->ExceptionCheck() || !self) {
        env->ExceptionClear();
        return nullptr;
    }
    jobject result = env->CallObjectMethod(self, loader);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    return result;
}

} // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
        return JNI_ERR;
    host::jni::setJavaVM(vm);
    // The frame collects the thread class, thread object and loader left as local references.
    // setClassLoader takes its own global reference before the pop.
    if (env->PushLocalFrame(8) == 0) {
        host::jni::setClassLoader(env, contextClassLoader(env));
        env->PopLocalFrame(nullptr);
    }
    host::setBackend(host::jni::Jni::create());
    stage::log("libvelora loaded into a Java VM");
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*)
{
    JNIEnv* env = nullptr;
    // A backend of another kind stays in place.
    if (dynamic_cast<host::jni::Jni*>(host::backend()))
        host::setBackend(nullptr);
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) {
        // The cached global references have to be deleted while the VM can still hand out an
        // environment.
        host::jni::forgetCaches(env);
        host::jni::forgetConversionClasses(env);
    }
    // Dropped last. From here env() gives null, and JniObject destructors skip their references.
    host::jni::setJavaVM(nullptr);
}
