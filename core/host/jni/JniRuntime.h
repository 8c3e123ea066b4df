#pragma once

// The JNI side of the host bridge: the JavaVM (taken in JNI_OnLoad, or handed over
// by a program that created it), a JNIEnv for the calling thread (attached on first
// use, detached when the thread ends), class and method lookups with caches, and the
// rule for Java exceptions: a pending one is cleared and logged, never left to
// surface in Java later.

#include <jni.h>

#include <string>
#include <string_view>

namespace host::jni {

void setJavaVM(JavaVM* vm);
JavaVM* javaVM();
// The calling thread's environment, attaching the thread when needed; null without
// a VM or when attaching fails.
JNIEnv* env();

// The class loader used when FindClass cannot see a class (threads the host did not
// start see only the system loader). JNI_OnLoad sets it to the loading thread's.
void setClassLoader(JNIEnv* env, jobject loader);

// True when an exception was pending; it is cleared and logged with context.
bool clearException(JNIEnv* env, std::string_view context);

// A global reference to the class at a path like "com/korvane/utils/GpsUtils",
// cached; null (nothing pending) when it cannot be found.
jclass findClass(JNIEnv* env, std::string_view classPath);
// Cached lookups; null (nothing pending) when the method does not exist.
jmethodID findStaticMethod(JNIEnv* env, jclass cls, std::string_view classPath, std::string_view name,
                           std::string_view signature);
jmethodID findMethod(JNIEnv* env, jclass cls, std::string_view name, std::string_view signature);

// Drops every cached reference (JNI_OnUnload, tests that end their VM).
void forgetCaches(JNIEnv* env);

// Pushes a local frame on construction and pops it on destruction, so every local
// reference made during one host call is released with it.
class LocalFrame {
public:
    LocalFrame(JNIEnv* env, jint capacity = 32);
    ~LocalFrame();
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool ok() const { return m_ok; }

private:
    JNIEnv* m_env;
    bool m_ok;
};

} // namespace host::jni
