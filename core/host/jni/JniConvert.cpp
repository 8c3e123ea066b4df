/*
 * Converts values between C++ and Java in both directions. toJava and fromJava follow a declared
 * type; where that type is a general class, boxed and unboxed go by what the value really is and
 * recurse through lists and maps. They share a cache of Java classes and method ids, built on
 * first use and given up by forgetConversionClasses. Nesting depth, a budget per thread and a list
 * of open containers bound what is read from Java. A part that cannot be converted mostly becomes
 * null, so the rest of the value still crosses.
 */
#include "host/jni/JniConvert.h"

#include "host/Utf.h"
#include "host/jni/JniObject.h"
#include "host/jni/JniRuntime.h"
#include "stage/Log.h"

#include <mutex>
#include <optional>
#include <vector>

namespace host::jni {

namespace {
// Deeper structures than this are cut off: a map that holds itself must not
// recurse forever.
constexpr int MaxDepth = 24;
// Values read from one Java answer at most. A list that holds itself twice is tiny
// in Java but would unfold into 2^24 values within the depth limit; the budget
// keeps every conversion linear in what it reads.
constexpr long MaxValuesPerAnswer = 1000000;
// One counter per thread, so conversions running at the same time do not use up each other's
// budget; unboxed refills it at depth 0.
thread_local long t_valuesLeft = MaxValuesPerAnswer;
// The containers being read, outermost first: one that holds itself is cut there.
thread_local std::vector<jobject> t_openContainers;

// Marks a container open while its items are read.
class OpenContainer {
public:
    // Identity is asked of the VM, because two references to the same object can differ as
    // pointers. The container is stored as a plain reference, so the caller must keep it valid for
    // as long as this object lives.
    OpenContainer(JNIEnv* env, jobject container)
        : m_cycle(false)
    {
        for (jobject open : t_openContainers)
            if (env->IsSameObject(open, container)) {
                // Nothing was pushed in this case, and the destructor must not pop the entry that
                // belongs to the outer container.
                m_cycle = true;
                return;
            }
        t_openContainers.push_back(container);
    }
    ~OpenContainer()
    {
        if (!m_cycle)
            t_openContainers.pop_back();
    }
    // A copy would pop the list a second time.
    OpenContainer(const OpenContainer&) = delete;
    OpenContainer& operator=(const OpenContainer&) = delete;
    bool isCycle() const { return m_cycle; }

private:
    bool m_cycle;
};

// The classes are global references, usable from every thread and in later calls. They also keep
// the method ids valid, since an id lasts only as long as its class stays loaded.
struct Known {
    jclass string = nullptr, boolean = nullptr, integer = nullptr, longClass = nullptr, floatClass = nullptr,
           doubleClass = nullptr, number = nullptr, character = nullptr, map = nullptr, collection = nullptr,
           hashMap = nullptr, arrayList = nullptr, object = nullptr;
    jclass bytes = nullptr, ints = nullptr, longs = nullptr, floats = nullptr, doubles = nullptr, booleans = nullptr,
           shorts = nullptr, chars = nullptr, objects = nullptr;
    jmethodID booleanValueOf = nullptr, integerValueOf = nullptr, longValueOf = nullptr, floatValueOf = nullptr,
              doubleValueOf = nullptr;
    jmethodID booleanValue = nullptr, intValue = nullptr, longValue = nullptr, floatValue = nullptr,
              doubleValue = nullptr, charValue = nullptr;
    jmethodID keySet = nullptr, mapGet = nullptr, toArray = nullptr, hashMapInit = nullptr, hashMapPut = nullptr,
              arrayListInit = nullptr, arrayListAdd = nullptr, toString = nullptr;
    bool ok = false;
};

// Guards building and dropping the cache. Readers use the returned pointer after the lock is
// released, which works because the contents do not change once published.
std::mutex g_knownMutex;
Known* g_known = nullptr; // never freed while a VM may use it

// FindClass gives a local reference that ends with the current native call, hence the global one.
// ok is only ever lowered, so a single flag collects the outcome of the whole series of lookups.
jclass globalClass(JNIEnv* env, const char* name, bool& ok)
{
    jclass local = env->FindClass(name);
    if (!local) {
        env->ExceptionClear();
        ok = false;
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    ok = ok && global;
    return global;
}

jmethodID method(JNIEnv* env, jclass cls, const char* name, const char* sig, bool isStatic, bool& ok)
{
    // A class that was not found has already lowered ok; passing null on to the VM would not be a
    // legal lookup.
    if (!cls) {
        ok = false;
        return nullptr;
    }
    jmethodID id = isStatic ? env->GetStaticMethodID(cls, name, sig) : env->GetMethodID(cls, name, sig);
    if (!id) {
        env->ExceptionClear();
        ok = false;
    }
    return id;
}

// The first caller builds the cache while others wait on the mutex. A failed build is stored too:
// later calls return null at once and do not search or log again until forgetConversionClasses
// clears it.
const Known* known(JNIEnv* env)
{
    std::lock_guard lock(g_knownMutex);
    if (g_known)
        return g_known->ok ? g_known : nullptr;
    auto* k = new Known;
    bool ok = true;
    k->string = globalClass(env, "java/lang/String", ok);
    k->boolean = globalClass(env, "java/lang/Boolean", ok);
    k->integer = globalClass(env, "java/lang/Integer", ok);
    k->longClass = globalClass(env, "java/lang/Long", ok);
    k->floatClass = globalClass(env, "java/lang/Float", ok);
    k->doubleClass = globalClass(env, "java/lang/Double", ok);
    k->number = globalClass(env, "java/lang/Number", ok);
    k->character = globalClass(env, "java/lang/Character", ok);
    k->map = globalClass(env, "java/util/Map", ok);
    k->collection = globalClass(env, "java/util/Collection", ok);
    k->hashMap = globalClass(env, "java/util/HashMap", ok);
    k->arrayList = globalClass(env, "java/util/ArrayList", ok);
    k->object = globalClass(env, "java/lang/Object", ok);
    // FindClass takes array classes by descriptor, so "[B" is byte[] and an object array needs the
    // full form with L and the semicolon.
    k->bytes = globalClass(env, "[B", ok);
    k->ints = globalClass(env, "[I", ok);
    k->longs = globalClass(env, "[J", ok);
    k->floats = globalClass(env, "[F", ok);
    k->doubles = globalClass(env, "[D", ok);
    k->booleans = globalClass(env, "[Z", ok);
    k->shorts = globalClass(env, "[S", ok);
    k->chars = globalClass(env, "[C", ok);
    k->objects = globalClass(env, "[Ljava/lang/Object;", ok);
    k->booleanValueOf = method(env, k->boolean, "valueOf", "(Z)Ljava/lang/Boolean;", true, ok);
    k->integerValueOf = method(env, k->integer, "valueOf", "(I)Ljava/lang/Integer;", true, ok);
    k->longValueOf = method(env, k->longClass, "valueOf", "(J)Ljava/lang/Long;", true, ok);
    k->floatValueOf = method(env, k->floatClass, "valueOf", "(F)Ljava/lang/Float;", true, ok);
    k->doubleValueOf = method(env, k->doubleClass, "valueOf", "(D)Ljava/lang/Double;", true, ok);
    k->booleanValue = method(env, k->boolean, "booleanValue", "()Z", false, ok);
    // Looked up on Number, so the same id serves Integer, Long, Short and its other subclasses.
    k->intValue = method(env, k->number, "intValue", "()I", false, ok);
    k->longValue = method(env, k->number, "longValue", "()J", false, ok);
    k->floatValue = method(env, k->number, "floatValue", "()F", false, ok);
    k->doubleValue = method(env, k->number, "doubleValue", "()D", false, ok);
    k->charValue = method(env, k->character, "charValue", "()C", false, ok);
    k->keySet = method(env, k->map, "keySet", "()Ljava/util/Set;", false, ok);
    k->mapGet = method(env, k->map, "get", "(Ljava/lang/Object;)Ljava/lang/Object;", false, ok);
    // Looked up on Collection, which also covers the Set that keySet returns; mapOf relies on
    // that.
    k->toArray = method(env, k->collection, "toArray", "()[Ljava/lang/Object;", false, ok);
    k->hashMapInit = method(env, k->hashMap, "<init>", "()V", false, ok);
    k->hashMapPut
        = method(env, k->hashMap, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;", false, ok);
    k->arrayListInit = method(env, k->arrayList, "<init>", "()V", false, ok);
    k->arrayListAdd = method(env, k->arrayList, "add", "(Ljava/lang/Object;)Z", false, ok);
    k->toString = method(env, k->object, "toString", "()Ljava/lang/String;", false, ok);
    k->ok = ok;
    if (!ok)
        stage::log("JNI: the Java core classes are not all reachable; values cross as null");
    g_known = k;
    return ok ? k : nullptr;
}

// The view need not end in a zero, so its length is passed along with the pointer.
void logMismatch(std::string_view context, const char* what)
{
    stage::log("JNI: %.*s: %s", int(context.size()), context.data(), what);
}

// JNI counts a null object as an instance of every class, so callers must rule out null first.
bool isA(JNIEnv* env, jobject object, jclass cls) { return cls && env->IsInstanceOf(object, cls); }

// Primitive arrays both ways, by element type.
template<class J, class Make, class Set>
jarray primitiveArray(JNIEnv* env, const Value::List& items, Make make, Set set, J (*convert)(const Value&))
{
    // The items are converted into one C++ buffer and copied over with a single region call,
    // instead of one JNI call per element.
    std::vector<J> buffer;
    buffer.reserve(items.size());
    for (auto& item : items)
        buffer.push_back(convert(item));
    auto array = (env->*make)(jsize(buffer.size()));
    if (!array) {
        env->ExceptionClear();
        return nullptr;
    }
    (env->*set)(array, 0, jsize(buffer.size()), buffer.data());
    return array;
}

// Reads the whole array with one region call. Long, boolean, float and double keep their kind in
// the Value; the remaining types become int, so the Java char 'A' arrives as 65.
template<class J, class Array, class Get> Value::List primitiveList(JNIEnv* env, jobject object, Get get)
{
    auto array = static_cast<Array>(object);
    jsize n = env->GetArrayLength(array);
    std::vector<J> buffer(size_t(n > 0 ? n : 0));
    if (n > 0)
        (env->*get)(array, 0, n, buffer.data());
    Value::List out;
    out.reserve(buffer.size());
    for (J v : buffer) {
        if constexpr (std::is_same_v<J, jlong>)
            out.emplace_back(int64_t(v));
        else if constexpr (std::is_same_v<J, jboolean>)
            out.emplace_back(v != JNI_FALSE);
        else if constexpr (std::is_same_v<J, jfloat>)
            out.emplace_back(float(v));
        else if constexpr (std::is_same_v<J, jdouble>)
            out.emplace_back(double(v));
        else
            out.emplace_back(int(v));
    }
    return out;
}

// Builds a Java array of the declared element type and returns a local reference, or null if the
// value is of the wrong kind or the array cannot be made. A byte array accepts either Bytes,
// copied in one block, or a list of numbers.
jarray arrayOf(JNIEnv* env, const JavaType& type, const Value& value, std::string_view context)
{
    JavaType element = type.element();
    if (type.isByteArray() && value.type() == Value::Type::Bytes) {
        auto& bytes = value.asBytes();
        jbyteArray array = env->NewByteArray(jsize(bytes.size()));
        if (!array) {
            env->ExceptionClear();
            return nullptr;
        }
        env->SetByteArrayRegion(array, 0, jsize(bytes.size()), reinterpret_cast<const jbyte*>(bytes.data()));
        return array;
    }
    if (value.type() != Value::Type::List) {
        logMismatch(context, "an array argument that is not a list; passing null");
        return nullptr;
    }
    auto& items = value.asList();
    using K = JavaType::Kind;
    switch (element.kind()) {
    case K::Boolean:
        return primitiveArray<jboolean>(
            env, items, &JNIEnv::NewBooleanArray, &JNIEnv::SetBooleanArrayRegion,
            +[](const Value& v) -> jboolean { return v.asBool() ? JNI_TRUE : JNI_FALSE; });
    case K::Byte:
        // The cast keeps the low 8 bits: 200 in the list becomes the Java byte -56.
        return primitiveArray<jbyte>(
            env, items, &JNIEnv::NewByteArray, &JNIEnv::SetByteArrayRegion,
            +[](const Value& v) { return jbyte(v.asInt()); });
    case K::Char:
        return primitiveArray<jchar>(
            env, items, &JNIEnv::NewCharArray, &JNIEnv::SetCharArrayRegion,
            +[](const Value& v) { return jchar(v.asInt()); });
    case K::Short:
        return primitiveArray<jshort>(
            env, items, &JNIEnv::NewShortArray, &JNIEnv::SetShortArrayRegion,
            +[](const Value& v) { return jshort(v.asInt()); });
    case K::Int:
        return primitiveArray<jint>(
            env, items, &JNIEnv::NewIntArray, &JNIEnv::SetIntArrayRegion,
            +[](const Value& v) { return jint(v.asInt()); });
    case K::Long:
        return primitiveArray<jlong>(
            env, items, &JNIEnv::NewLongArray, &JNIEnv::SetLongArrayRegion,
            +[](const Value& v) { return jlong(v.asLong()); });
    case K::Float:
        return primitiveArray<jfloat>(
            env, items, &JNIEnv::NewFloatArray, &JNIEnv::SetFloatArrayRegion,
            +[](const Value& v) { return jfloat(v.asFloat()); });
    case K::Double:
        return primitiveArray<jdouble>(
            env, items, &JNIEnv::NewDoubleArray, &JNIEnv::SetDoubleArrayRegion,
            +[](const Value& v) { return jdouble(v.asDouble()); });
    case K::Object:
    case K::Array: {
        // FindClass wants a plain name for a class but a descriptor for an array: the elements of
        // String[] are looked up as java/lang/String, those of int[][] as [I.
        std::string elementClass = element.kind() == K::Object ? element.className() : element.descriptor();
        jclass cls = findClass(env, elementClass);
        if (!cls) {
            logMismatch(context, "an array of a class the host does not have; passing null");
            return nullptr;
        }
        jobjectArray array = env->NewObjectArray(jsize(items.size()), cls, nullptr);
        if (!array) {
            env->ExceptionClear();
            return nullptr;
        }
        for (size_t i = 0; i < items.size(); ++i) {
            // Starts out zeroed and stays null when the item does not convert, so a bad item
            // leaves a null slot and the later ones keep their index.
            jvalue item{};
            toJava(env, element, items[i], item, context);
            env->SetObjectArrayElement(array, jsize(i), item.l);
            // On an exception the loop stops and the array is returned as far as it was filled;
            // the remaining slots are null, as NewObjectArray made them.
            if (clearException(env, context))
                break;
            // Released per item, as a long list would otherwise pile up local references until the
            // caller's frame ends.
            if (item.l)
                env->DeleteLocalRef(item.l);
        }
        return array;
    }
    case K::Void: break;
    }
    return nullptr;
}

// Reads an array by the element kind of type, so the object must really be such an array: the
// casts below are not checked. byte[] becomes Bytes and not a list; the other arrays become lists.
Value listOfArray(JNIEnv* env, const JavaType& type, jobject object, std::string_view context)
{
    using K = JavaType::Kind;
    JavaType element = type.element();
    switch (element.kind()) {
    case K::Byte: {
        auto array = static_cast<jbyteArray>(object);
        jsize n = env->GetArrayLength(array);
        Value::Bytes bytes(size_t(n > 0 ? n : 0));
        // Skipped for an empty array, where data() may be null.
        if (n > 0)
            env->GetByteArrayRegion(array, 0, n, reinterpret_cast<jbyte*>(bytes.data()));
        return bytes;
    }
    case K::Boolean: return primitiveList<jboolean, jbooleanArray>(env, object, &JNIEnv::GetBooleanArrayRegion);
    case K::Char: return primitiveList<jchar, jcharArray>(env, object, &JNIEnv::GetCharArrayRegion);
    case K::Short: return primitiveList<jshort, jshortArray>(env, object, &JNIEnv::GetShortArrayRegion);
    case K::Int: return primitiveList<jint, jintArray>(env, object, &JNIEnv::GetIntArrayRegion);
    case K::Long: return primitiveList<jlong, jlongArray>(env, object, &JNIEnv::GetLongArrayRegion);
    case K::Float: return primitiveList<jfloat, jfloatArray>(env, object, &JNIEnv::GetFloatArrayRegion);
    case K::Double: return primitiveList<jdouble, jdoubleArray>(env, object, &JNIEnv::GetDoubleArrayRegion);
    case K::Object:
    case K::Array: {
        auto array = static_cast<jobjectArray>(object);
        jsize n = env->GetArrayLength(array);
        Value::List out;
        out.reserve(size_t(n > 0 ? n : 0));
        bool reportedNull = false;
        for (jsize i = 0; i < n; ++i) {
            jobject item = env->GetObjectArrayElement(array, i);
            if (clearException(env, context))
                break;
            // Logged once per array, and only where maps or strings are expected; the null entry
            // itself is kept in the list so that positions match.
            if (!item && !reportedNull && (element.isMap() || element.isString())) {
                logMismatch(context, "the host's array holds null entries");
                reportedNull = true;
            }
            out.push_back(item ? fromJava(env, element, item, context) : Value());
            if (item)
                env->DeleteLocalRef(item);
        }
        return out;
    }
    case K::Void: break;
    }
    return {};
}

// Walks a snapshot of the keys and asks the map for each value. Keys become text, so an Integer 1
// and a String "1" in the same map meet under "1" and the one read later wins. If the keys cannot
// be read the result is an empty map.
Value mapOf(JNIEnv* env, const Known& k, jobject map, std::string_view context, int depth)
{
    Value::Map out;
    // Each nesting level gets its own frame, so deep values do not pile up references.
    LocalFrame frame(env, 16);
    if (!frame.ok())
        return out;
    jobject keys = env->CallObjectMethod(map, k.keySet);
    // clearException stands first so that it runs in any case; with the operands swapped, a null
    // result would skip it and leave the exception pending for the next JNI call.
    if (clearException(env, context) || !keys)
        return out;
    auto array = static_cast<jobjectArray>(env->CallObjectMethod(keys, k.toArray));
    env->DeleteLocalRef(keys);
    if (clearException(env, context) || !array)
        return out;
    jsize n = env->GetArrayLength(array);
    for (jsize i = 0; i < n; ++i) {
        jobject key = env->GetObjectArrayElement(array, i);
        if (!key) {
            logMismatch(context, "a map with a null key; the entry is left out");
            continue;
        }
        // Stays empty when toString throws or returns null; such an entry is then left out.
        std::optional<std::string> name;
        if (isA(env, key, k.string)) {
            name = stringOf(env, static_cast<jstring>(key));
        } else {
            auto text = static_cast<jstring>(env->CallObjectMethod(key, k.toString));
            if (!clearException(env, context) && text) {
                name = stringOf(env, text);
                env->DeleteLocalRef(text);
            }
        }
        // Asks with the original key object, since its text would not find a key that is not a
        // String. The key can be released only after this call.
        jobject item = env->CallObjectMethod(map, k.mapGet, key);
        env->DeleteLocalRef(key);
        // An exception from get costs this one entry; the loop goes on with the next key.
        if (clearException(env, context))
            continue;
        if (name)
            out[*name] = item ? unboxed(env, item, context, depth + 1) : Value();
        if (item)
            env->DeleteLocalRef(item);
    }
    env->DeleteLocalRef(array);
    return out;
}

// toArray gives a fixed copy in the collection's own iteration order, so lists and sets are read
// the same way. A null item takes its place as a null Value, and an exception from toArray gives
// an empty list.
Value listOfCollection(JNIEnv* env, const Known& k, jobject collection, std::string_view context, int depth)
{
    Value::List out;
    LocalFrame frame(env, 16);
    if (!frame.ok())
        return out;
    auto array = static_cast<jobjectArray>(env->CallObjectMethod(collection, k.toArray));
    if (clearException(env, context) || !array)
        return out;
    jsize n = env->GetArrayLength(array);
    for (jsize i = 0; i < n; ++i) {
        jobject item = env->GetObjectArrayElement(array, i);
        out.push_back(item ? unboxed(env, item, context, depth + 1) : Value());
        if (item)
            env->DeleteLocalRef(item);
    }
    env->DeleteLocalRef(array);
    return out;
}
} // namespace

// Goes through UTF-16 because NewStringUTF expects JNI's modified UTF-8, which writes characters
// beyond U+FFFF differently. Such a character is 4 bytes in UTF-8 and 2 units here. The length is
// passed explicitly, so a zero inside the text does not end it.
jstring newString(JNIEnv* env, std::string_view utf8)
{
    std::u16string utf16 = utf8ToUtf16(utf8);
    jstring s = env->NewString(reinterpret_cast<const jchar*>(utf16.data()), jsize(utf16.size()));
    if (!s)
        env->ExceptionClear();
    return s;
}

std::optional<std::string> stringOf(JNIEnv* env, jstring text)
{
    if (!text)
        return std::nullopt;
    // Counts UTF-16 units, not characters. The region call below copies them, so there is no
    // pinned buffer to release afterwards.
    jsize n = env->GetStringLength(text);
    std::u16string utf16(size_t(n > 0 ? n : 0), u'\0');
    if (n > 0)
        env->GetStringRegion(text, 0, n, reinterpret_cast<jchar*>(utf16.data()));
    return utf16ToUtf8(utf16);
}

// Fills out for one argument of the declared type. An object result is a new local reference,
// which the caller or its local frame has to release.
void toJava(JNIEnv* env, const JavaType& type, const Value& value, jvalue& out, std::string_view context)
{
    using K = JavaType::Kind;
    // Zeroed first, so that each early return below leaves a valid null.
    out = jvalue{};
    switch (type.kind()) {
    case K::Boolean: out.z = value.asBool() ? JNI_TRUE : JNI_FALSE; return;
    case K::Byte: out.b = jbyte(value.asInt()); return;
    case K::Char: out.c = jchar(value.asInt()); return;
    case K::Short: out.s = jshort(value.asInt()); return;
    case K::Int: out.i = jint(value.asInt()); return;
    case K::Long: out.j = jlong(value.asLong()); return;
    case K::Float: out.f = jfloat(value.asFloat()); return;
    case K::Double: out.d = jdouble(value.asDouble()); return;
    case K::Void: return;
    case K::Array:
        if (!value.isNull())
            out.l = arrayOf(env, type, value, context);
        return;
    case K::Object: break;
    }
    // A null value is a legitimate argument for any object type and passes without a log line,
    // unlike a mismatch.
    if (value.isNull())
        return;
    if (type.isString()) {
        if (value.type() == Value::Type::String)
            out.l = newString(env, value.asString());
        else
            logMismatch(context, "a string argument that is not text; passing null");
        return;
    }
    // Everything else is boxed by its own kind, then must fit the declared class:
    // handing Java an object of the wrong class would break the VM, not the call.
    jobject object = boxed(env, value, context);
    if (!object)
        return;
    jclass declared = findClass(env, type.className());
    // The fit is exact about box classes: an Int value is boxed as Integer, which a parameter
    // declared as Number or Object accepts, but one declared as Long gets null.
    if (!declared || !env->IsInstanceOf(object, declared)) {
        logMismatch(context, "an argument that does not fit its declared class; passing null");
        env->DeleteLocalRef(object);
        return;
    }
    out.l = object;
}

// A declared array or String is read directly by that type; for other classes, such as Object or
// Map, unboxed looks at the object itself.
Value fromJava(JNIEnv* env, const JavaType& type, jobject object, std::string_view context)
{
    if (!object)
        return {};
    if (type.kind() == JavaType::Kind::Array)
        return listOfArray(env, type, object, context);
    if (type.isString())
        return stringOf(env, static_cast<jstring>(object)).value_or(std::string());
    return unboxed(env, object, context);
}

// Picks the Java class from the value's own kind and returns a new local reference for the caller
// to release. Null is returned for a null value, for nesting beyond MaxDepth and for failures, so
// a caller cannot tell these apart by the result.
jobject boxed(JNIEnv* env, const Value& value, std::string_view context, int depth)
{
    const Known* k = known(env);
    if (!k || depth > MaxDepth)
        return nullptr;
    using T = Value::Type;
    jobject out = nullptr;
    switch (value.type()) {
    case T::Null: return nullptr;
    case T::Bool:
        out = env->CallStaticObjectMethod(k->boolean, k->booleanValueOf, value.asBool() ? JNI_TRUE : JNI_FALSE);
        break;
    case T::Int: out = env->CallStaticObjectMethod(k->integer, k->integerValueOf, jint(value.asInt())); break;
    case T::Long: out = env->CallStaticObjectMethod(k->longClass, k->longValueOf, jlong(value.asLong())); break;
    // The call takes C variable arguments, where a float travels as a double; the VM narrows it
    // again according to the (F) signature.
    case T::Float: out = env->CallStaticObjectMethod(k->floatClass, k->floatValueOf, jdouble(value.asFloat())); break;
    case T::Double:
        out = env->CallStaticObjectMethod(k->doubleClass, k->doubleValueOf, jdouble(value.asDouble()));
        break;
    case T::String: return newString(env, value.asString());
    case T::Bytes: {
        static const JavaType bytes = *JavaType::parse("[B");
        return arrayOf(env, bytes, value, context);
    }
    case T::List: {
        // Each level of nesting has its own frame. When the push fails there is no frame to pop,
        // only an exception to clear.
        if (env->PushLocalFrame(16) != 0) {
            env->ExceptionClear();
            return nullptr;
        }
        out = env->NewObject(k->arrayList, k->arrayListInit);
        // From here on each way out has to pop the frame, or the caller's references would end up
        // in the wrong one.
        if (clearException(env, context) || !out)
            return env->PopLocalFrame(nullptr);
        for (auto& item : value.asList()) {
            jobject element = boxed(env, item, context, depth + 1);
            // A null element is added as Java null, so the list keeps its length and positions.
            env->CallBooleanMethod(out, k->arrayListAdd, element);
            if (element)
                env->DeleteLocalRef(element);
            if (clearException(env, context))
                break;
        }
        // The list survives into the caller's frame; everything else made here goes.
        return env->PopLocalFrame(out);
    }
    case T::Map: {
        if (env->PushLocalFrame(16) != 0) {
            env->ExceptionClear();
            return nullptr;
        }
        out = env->NewObject(k->hashMap, k->hashMapInit);
        if (clearException(env, context) || !out)
            return env->PopLocalFrame(nullptr);
        for (auto& [key, item] : value.asMap()) {
            jstring name = newString(env, key);
            jobject element = boxed(env, item, context, depth + 1);
            // put returns a reference to the value it replaced, if there was one, and that
            // reference needs releasing too.
            jobject previous = env->CallObjectMethod(out, k->hashMapPut, name, element);
            if (previous)
                env->DeleteLocalRef(previous);
            if (element)
                env->DeleteLocalRef(element);
            if (name)
                env->DeleteLocalRef(name);
            // The entries put so far are kept: an exception shortens the map but does not discard
            // it.
            if (clearException(env, context))
                break;
        }
        return env->PopLocalFrame(out);
    }
    case T::Object: {
        auto* javaObject = dynamic_cast<JniObject*>(value.asObject());
        if (!javaObject) {
            logMismatch(context, "an object that did not come from Java; passing null");
            return nullptr;
        }
        // A fresh local reference, so the caller can delete the result like any other without
        // touching the one the wrapper holds.
        return javaObject->ref() ? env->NewLocalRef(javaObject->ref()) : nullptr;
    }
    }
    if (clearException(env, context))
        return nullptr;
    return out;
}

// Tests the object's class from the specific to the general: strings and boxes, primitive arrays,
// containers, then everything else. The exact box classes must come before Number, which would
// match most of them too.
Value unboxed(JNIEnv* env, jobject object, std::string_view context, int depth)
{
    const Known* k = known(env);
    if (!object || !k)
        return {};
    // Depth 0 marks the start of a new value; nested calls pass depth + 1 and draw on the same
    // budget.
    if (depth == 0)
        t_valuesLeft = MaxValuesPerAnswer;
    if (depth > MaxDepth) {
        logMismatch(context, "a value nested too deeply; cut off");
        return {};
    }
    // Each non-null object counts, containers included. The millionth brings the counter to 0 and
    // is still read; the next one makes it -1, which logs once, and later ones go further below
    // without a message.
    if (--t_valuesLeft < 0) {
        if (t_valuesLeft == -1)
            logMismatch(context, "more values than one answer may hold; the rest are null");
        return {};
    }
    // Reads a primitive out of its box; if the Java method throws, the exception is cleared and
    // the answer is zero or false.
    auto number = [&](jmethodID id, auto call) {
        auto v = call(id);
        return clearException(env, context) ? decltype(v){} : v;
    };
    if (isA(env, object, k->string))
        return stringOf(env, static_cast<jstring>(object)).value_or(std::string());
    if (isA(env, object, k->boolean))
        return number(k->booleanValue, [&](jmethodID id) { return env->CallBooleanMethod(object, id); }) != JNI_FALSE;
    // A Long stays 64 bits wide even when its number is small, so the kind seen in C++ does not
    // depend on the amount.
    if (isA(env, object, k->longClass))
        return int64_t(number(k->longValue, [&](jmethodID id) { return env->CallLongMethod(object, id); }));
    if (isA(env, object, k->floatClass))
        return float(number(k->floatValue, [&](jmethodID id) { return env->CallFloatMethod(object, id); }));
    if (isA(env, object, k->doubleClass))
        return double(number(k->doubleValue, [&](jmethodID id) { return env->CallDoubleMethod(object, id); }));
    if (isA(env, object, k->integer))
        return int(number(k->intValue, [&](jmethodID id) { return env->CallIntMethod(object, id); }));
    if (isA(env, object, k->number)) {
        // Short, Byte, BigDecimal...: whole numbers stay whole where they fit.
        double d = number(k->doubleValue, [&](jmethodID id) { return env->CallDoubleMethod(object, id); });
        if (d == double(int32_t(d)))
            return int(d);
        return d;
    }
    // A Character is no Number in Java and needs its own test; 'A' becomes the int 65.
    if (isA(env, object, k->character))
        return int(number(k->charValue, [&](jmethodID id) { return env->CallCharMethod(object, id); }));
    // listOfArray needs a JavaType to know the element kind, and here no declared type is at hand.
    // Being static, each is parsed once.
    static const JavaType byteArray = *JavaType::parse("[B");
    static const JavaType intArray = *JavaType::parse("[I");
    static const JavaType longArray = *JavaType::parse("[J");
    static const JavaType floatArray = *JavaType::parse("[F");
    static const JavaType doubleArray = *JavaType::parse("[D");
    static const JavaType booleanArray = *JavaType::parse("[Z");
    static const JavaType shortArray = *JavaType::parse("[S");
    static const JavaType charArray = *JavaType::parse("[C");
    // Primitive arrays are not instances of Object[] in Java, so each type has its own test;
    // String[] and int[][] are, and are handled as containers below.
    if (isA(env, object, k->bytes))
        return listOfArray(env, byteArray, object, context);
    if (isA(env, object, k->ints))
        return listOfArray(env, intArray, object, context);
    if (isA(env, object, k->longs))
        return listOfArray(env, longArray, object, context);
    if (isA(env, object, k->floats))
        return listOfArray(env, floatArray, object, context);
    if (isA(env, object, k->doubles))
        return listOfArray(env, doubleArray, object, context);
    if (isA(env, object, k->booleans))
        return listOfArray(env, booleanArray, object, context);
    if (isA(env, object, k->shorts))
        return listOfArray(env, shortArray, object, context);
    if (isA(env, object, k->chars))
        return listOfArray(env, charArray, object, context);
    const bool container = isA(env, object, k->objects) || isA(env, object, k->map) || isA(env, object, k->collection);
    // The guard lives until the function returns, which covers the reading of the items. Only
    // enclosing containers are listed, so a list that holds the same map twice side by side reads
    // it twice, and that is no cycle.
    std::optional<OpenContainer> open;
    if (container)
        open.emplace(env, object);
    if (open && open->isCycle()) {
        logMismatch(context, "a list or map that holds itself; the inner one is null");
        return {};
    }
    if (isA(env, object, k->objects)) {
        // References made while reading the items go with this frame, whichever return is taken.
        LocalFrame frame(env, 16);
        if (!frame.ok())
            return {};
        auto array = static_cast<jobjectArray>(object);
        jsize n = env->GetArrayLength(array);
        Value::List out;
        for (jsize i = 0; i < n; ++i) {
            jobject item = env->GetObjectArrayElement(array, i);
            out.push_back(item ? unboxed(env, item, context, depth + 1) : Value());
            if (item)
                env->DeleteLocalRef(item);
        }
        return out;
    }
    if (isA(env, object, k->map))
        return mapOf(env, *k, object, context, depth);
    if (isA(env, object, k->collection))
        return listOfCollection(env, *k, object, context, depth);
    // An object of any other class is not converted but wrapped; boxed recognises the wrapper and
    // hands the same Java object back.
    return Value(JniObject::create(env, object));
}

// No conversion may be running on another thread, because known() hands out the pointer for use
// outside the lock. The next conversion builds the cache again, which also gives a failed lookup
// another try.
void forgetConversionClasses(JNIEnv* env)
{
    std::lock_guard lock(g_knownMutex);
    if (!g_known)
        return;
    // Only the classes hold references; method ids need no release. The null test covers a cache
    // whose build failed in part.
    for (jclass cls :
         {g_known->string,      g_known->boolean,   g_known->integer,   g_known->longClass, g_known->floatClass,
          g_known->doubleClass, g_known->number,    g_known->character, g_known->map,       g_known->collection,
          g_known->hashMap,     g_known->arrayList, g_known->object,    g_known->bytes,     g_known->ints,
          g_known->longs,       g_known->floats,    g_known->doubles,   g_known->booleans,  g_known->shorts,
          g_known->chars,       g_known->objects})
        if (cls)
            env->DeleteGlobalRef(cls);
    delete g_known;
    g_known = nullptr;
}

} // namespace host::jni
