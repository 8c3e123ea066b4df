#include "host/jni/JniRuntime.h"

#include "host/Utf.h"
#include "stage/Log.h"

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

namespace host::jni {

namespace {
std::atomic<JavaVM*> g_vm{nullptr};
// Cleared at process exit: static destructors that still hold Java references
// must not reach into a VM that is going away.
std::atomic<bool> g_usable{false};

// The mutex guards all the other fields. The classes map owns global references, and both method
// containers use the key3 form as key. missingMethods remembers failed lookups so that they are
// not repeated. With a null loader or loadClass, findClass relies on FindClass alone.
struct Caches {
    std::mutex mutex;
    std::map<std::string, jclass, std::less<>> classes;
    std::map<std::string, jmethodID, std::less<>> methods;
    std::set<std::string, std::less<>> missingMethods;
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
};

// Never destroyed: it holds global references that only the VM may free.
Caches& caches()
{
    static Caches* c = new Caches;
    return *c;
}

// Lives in a thread_local of env(), which sets vm only after attaching the thread itself, so
// threads that Java started are not detached here. The check at thread end skips a VM that was
// replaced or dropped meanwhile.
struct Detacher {
    JavaVM* vm = nullptr;
    ~Detacher()
    {
        if (vm && g_usable.load() && g_vm.load() == vm)
            vm->DetachCurrentThread();
    }
};

// Gives the throwable's toString() text. The caller must have cleared the pending exception first,
// because JNI forbids calls like these while one is pending.
std::string describe(JNIEnv* env, jthrowable error)
{
    jclass cls = env->GetObjectClass(error);
    jmethodID toString = cls ? env->GetMethodID(cls, "toString", "()Ljava/lang/String;") : nullptr;
    if (!toString) {
        env->ExceptionClear();
        return "(exception)";
    }
    auto text = static_cast<jstring>(env->CallObjectMethod(error, toString));
    if (env->ExceptionCheck() || !text) {
        env->ExceptionClear();
        return "(exception)";
    }
    // Read as UTF-16 because JNI's own UTF functions give modified UTF-8, which encodes characters
    // outside the BMP as two surrogates.
    std::u16string utf16(size_t(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, jsize(utf16.size()), reinterpret_cast<jchar*>(utf16.data()));
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(cls);
    return utf16ToUtf8(utf16);
}

// Joins three parts with newlines, so different splits cannot collide: "A", "b", "()V" gives
// "A\nb\n()V", which is 1 + 1 + 3 characters plus the 2 separators that reserve counts.
std::string key3(std::string_view a, std::string_view b, std::string_view c)
{
    std::string k;
    k.reserve(a.size() + b.size() + c.size() + 2);
    k.append(a).append(1, '\n').append(b).append(1, '\n').append(c);
    return k;
}

jclass loadThroughLoader(JNIEnv* env, std::string_view classPath)
{
    Caches& c = caches();
    jobject loader;
    jmethodID loadClass;
    {
        // The fields are copied out so that the lock is not held while loadClass runs Java code,
        // which may call back into native code that needs these caches.
        std::lock_guard lock(c.mutex);
        loader = c.loader;
        loadClass = c.loadClass;
    }
    if (!loader || !loadClass)
        return nullptr;
    // ClassLoader.loadClass wants dots where FindClass wants slashes: "java/lang/Thread" becomes
    // "java.lang.Thread".
    std::string dotted(classPath);
    for (char& ch : dotted)
        if (ch == '/')
            ch = '.';
    std::u16string name = utf8ToUtf16(dotted);
    jstring jname = env->NewString(reinterpret_cast<const jchar*>(name.data()), jsize(name.size()));
    if (!jname) {
        env->ExceptionClear();
        return nullptr;
    }
    auto cls = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, jname));
    env->DeleteLocalRef(jname);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    return cls;
}
} // namespace

void setJavaVM(JavaVM* vm)
{
    static std::once_flag atExit;
    // Registered once however often the VM changes. At exit it only lowers the flag, after which
    // javaVM() and env() give null.
    std::call_once(atExit, [] { std::atexit([] { g_usable = false; }); });
    // The pointer is stored before the flag is raised, so a thread that sees the flag go up for a
    // first VM also sees its pointer.
    g_vm = vm;
    g_usable = vm != nullptr;
}

JavaVM* javaVM() { return g_usable.load() ? g_vm.load() : nullptr; }

JNIEnv* env()
{
    JavaVM* vm = javaVM();
    if (!vm)
        return nullptr;
    JNIEnv* e = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    // Already attached, either by Java or by an earlier call here, so no new detach is arranged.
    if (rc == JNI_OK)
        return e;
    if (rc != JNI_EDETACHED)
        return nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("velora"), nullptr};
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&e), &args) != JNI_OK) {
        stage::log("JNI: cannot attach this thread to the Java VM");
        return nullptr;
    }
    // Constructed the first time this thread gets here and destroyed when the thread ends, which
    // is when the detach happens.
    thread_local Detacher detacher;
    detacher.vm = vm;
    return e;
}

void setClassLoader(JNIEnv* env, jobject loader)
{
    Caches& c = caches();
    // The new reference and method id are prepared outside the lock, then swapped in together. A
    // null loader switches the fallback off.
    jobject global = loader ? env->NewGlobalRef(loader) : nullptr;
    jmethodID loadClass = nullptr;
    if (global) {
        jclass loaderClass = env->FindClass("java/lang/ClassLoader");
        if (loaderClass) {
            loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
            env->DeleteLocalRef(loaderClass);
        }
        clearException(env, "class loader");
    }
    std::lock_guard lock(c.mutex);
    if (c.loader)
        env->DeleteGlobalRef(c.loader);
    c.loader = global;
    c.loadClass = loadClass;
}

bool clearException(JNIEnv* env, std::string_view context)
{
    if (!env->ExceptionCheck())
        return false;
    jthrowable error = env->ExceptionOccurred();
    // Has to be cleared before describe, which makes further JNI calls.
    env->ExceptionClear();
    std::string text = error ? describe(env, error) : "(exception)";
    if (error)
        env->DeleteLocalRef(error);
    stage::log("JNI: %.*s threw %s", int(context.size()), context.data(), text.c_str());
    return true;
}

jclass findClass(JNIEnv* env, std::string_view classPath)
{
    Caches& c = caches();
    {
        std::lock_guard lock(c.mutex);
        auto it = c.classes.find(classPath);
        if (it != c.classes.end())
            return it->second;
    }
    std::string path(classPath);
    jclass local = env->FindClass(path.c_str());
    if (!local) {
        // A missing class is an ordinary answer of the calling rule, not an error.
        env->ExceptionClear();
        local = loadThroughLoader(env, classPath);
        if (!local)
            return nullptr;
    }
    // A local reference would die with its frame and belong to one thread, while the cache
    // outlives both.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global)
        return nullptr;
    std::lock_guard lock(c.mutex);
    // Two threads can miss the cache at once and both load the class. The first emplace wins, the
    // other thread deletes its duplicate, and both return the stored reference.
    auto [it, inserted] = c.classes.emplace(path, global);
    if (!inserted)
        env->DeleteGlobalRef(global);
    return it->second;
}

jmethodID findStaticMethod(JNIEnv* env, jclass cls, std::string_view classPath, std::string_view name,
                           std::string_view signature)
{
    Caches& c = caches();
    // Keyed by the class path rather than by cls, so classPath must be the path cls was found
    // under.
    std::string key = key3(classPath, name, signature);
    {
        std::lock_guard lock(c.mutex);
        if (auto it = c.methods.find(key); it != c.methods.end())
            return it->second;
        if (c.missingMethods.count(key))
            return nullptr;
    }
    // A string_view need not end in a zero byte, but JNI reads C strings.
    std::string n(name), s(signature);
    jmethodID id = env->GetStaticMethodID(cls, n.c_str(), s.c_str());
    if (!id)
        env->ExceptionClear();
    std::lock_guard lock(c.mutex);
    if (id)
        c.methods.emplace(key, id);
    else
        c.missingMethods.insert(key);
    return id;
}

jmethodID findMethod(JNIEnv* env, jclass cls, std::string_view name, std::string_view signature)
{
    // Instance methods are looked up on the object's own class, which differs from
    // object to object, so they are not cached.
    std::string n(name), s(signature);
    jmethodID id = env->GetMethodID(cls, n.c_str(), s.c_str());
    if (!id)
        env->ExceptionClear();
    return id;
}

// References handed out earlier by findClass are dead after this, so no caller may keep one across
// the call.
void forgetCaches(JNIEnv* env)
{
    Caches& c = caches();
    std::lock_guard lock(c.mutex);
    for (auto& [name, cls] : c.classes)
        env->DeleteGlobalRef(cls);
    c.classes.clear();
    c.methods.clear();
    c.missingMethods.clear();
    if (c.loader)
        env->DeleteGlobalRef(c.loader);
    c.loader = nullptr;
    c.loadClass = nullptr;
}

LocalFrame::LocalFrame(JNIEnv* env, jint capacity)
    : m_env(env)
    , m_ok(env->PushLocalFrame(capacity) == 0)
{
    if (!m_ok)
        env->ExceptionClear();
}

LocalFrame::~LocalFrame()
{
    if (m_ok)
        m_env->PopLocalFrame(nullptr);
}

} // namespace host::jni
