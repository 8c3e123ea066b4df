/*
 * Carries each host call to the installed backend or object and turns a missing answer into a
 * value the caller can use. tryStatic and tryMethod check the call and yield an optional; answered
 * and answeredOr fill an empty one with the neutral value or the fallback and tell the listener.
 * The backend, the listener and the revision counter are shared by the whole process, while parsed
 * signatures are cached per thread.
 */
#include "host/Bridge.h"

#include "host/Backend.h"
#include "host/HostObject.h"
#include "host/Signature.h"
#include "stage/Log.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace host {

namespace {
// A function-local static is built on first use, so a call made during another file's static
// initialisation still finds it constructed.
stage::RefPtr<Backend>& current()
{
    static stage::RefPtr<Backend> installed;
    return installed;
}

std::atomic<uint64_t>& revision()
{
    static std::atomic<uint64_t> counter{0};
    return counter;
}

CallListener& listener()
{
    static CallListener installed;
    return installed;
}

// "()J" gives int64_t 0, "()[B" empty Bytes, "()[I" an empty List, and an object type that is no
// string, list or map gives an empty Value.
Value neutralOf(const JavaType& type)
{
    switch (type.kind()) {
    case JavaType::Kind::Void: return {};
    case JavaType::Kind::Boolean: return false;
    case JavaType::Kind::Byte:
    case JavaType::Kind::Char:
    case JavaType::Kind::Short:
    case JavaType::Kind::Int: return 0;
    case JavaType::Kind::Long: return int64_t{0};
    case JavaType::Kind::Float: return 0.0f;
    case JavaType::Kind::Double: return 0.0;
    case JavaType::Kind::Array: return type.isByteArray() ? Value(Value::Bytes{}) : Value(Value::List{});
    case JavaType::Kind::Object:
        if (type.isString())
            return std::string();
        if (type.isList())
            return Value::List{};
        if (type.isMap())
            return Value::Map{};
        return {};
    }
    return {};
}

// Parsed once per thread and signature: the screens make the same calls ten times
// a second.
struct SignatureHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// A signature that fails to parse is kept too, as nullopt, so it is not parsed again on each call.
// The reference lasts until a later miss on this thread empties the cache; don't hold it across
// another host call.
const std::optional<Signature>& parsed(std::string_view signature)
{
    // Looked up by the caller's text itself: a call allocates nothing here.
    thread_local std::unordered_map<std::string, std::optional<Signature>, SignatureHash, std::equal_to<>> known;
    // The last signature met at each place (the literals of the call sites), checked
    // by its text: most calls skip the hash.
    struct Seen {
        const char* at = nullptr;
        const std::pair<const std::string, std::optional<Signature>>* entry = nullptr;
    };
    thread_local std::array<Seen, 32> seen;
    // The low three address bits are dropped before choosing a slot: 0x1000 gives 512 % 32 = 0 and
    // 0x1008 gives slot 1. 0x1100 lands on slot 0 again and simply displaces the earlier entry.
    Seen& slot = seen[(reinterpret_cast<uintptr_t>(signature.data()) >> 3) % seen.size()];
    if (slot.entry && slot.at == signature.data() && slot.entry->first == signature)
        return slot.entry->second;
    auto it = known.find(signature);
    if (it == known.end()) {
        // The app's signatures are a few dozen literals; anything more is not kept.
        if (known.size() >= 256) {
            // The slots point into known, so both must be emptied together. This comes before the
            // emplace, so the 257th distinct signature is the only one left afterwards.
            known.clear();
            seen.fill(Seen{});
        }
        it = known.emplace(std::string(signature), Signature::parse(signature)).first;
    }
    // Later inserts may rehash the map, but unordered_map never moves its elements, so this
    // pointer holds until clear().
    slot = Seen{signature.data(), &*it};
    return it->second;
}

// The signature parsed and checked against the arguments; null (with a log line)
// when the call cannot be made.
const Signature* checked(std::string_view classPath, std::string_view method, std::string_view signature,
                         const std::vector<Value>& args)
{
    const auto& sig = parsed(signature);
    if (!sig) {
        stage::log("host call %.*s.%.*s: malformed signature \"%.*s\"", int(classPath.size()), classPath.data(),
                   int(method.size()), method.data(), int(signature.size()), signature.data());
        return nullptr;
    }
    if (sig->arguments.size() != args.size()) {
        stage::log("host call %.*s.%.*s%.*s: %zu arguments given, %zu expected", int(classPath.size()),
                   classPath.data(), int(method.size()), method.data(), int(signature.size()), signature.data(),
                   args.size(), sig->arguments.size());
        return nullptr;
    }
    return &*sig;
}

// Leaves before copying any text or argument when nobody listens, which keeps the ordinary call
// cheap.
void report(std::string_view classPath, std::string_view method, std::string_view signature,
            const std::vector<Value>& args, bool found, const Value& result)
{
    if (!listener())
        return;
    // A copy, so a listener that replaces itself cannot pull the function out from under us.
    CallListener l = listener();
    if (l)
        l(CallRecord{std::string(classPath), std::string(method), std::string(signature), args, found, result});
}

std::optional<Value> tryStatic(std::string_view classPath, std::string_view method, std::string_view signature,
                               const std::vector<Value>& args)
{
    // Holds its own reference, so a host method that installs another backend does not release
    // this one in the middle of its call.
    stage::RefPtr<Backend> b = backend();
    if (b && checked(classPath, method, signature, args))
        return b->callStatic(classPath, method, signature, args);
    return std::nullopt;
}

std::optional<Value> tryMethod(HostObject* object, std::string_view method, std::string_view signature,
                               const std::vector<Value>& args)
{
    // A null object is refused without a log line. The path "(object)" appears only in the log;
    // call records carry an empty one.
    if (!object || !checked("(object)", method, signature, args))
        return std::nullopt;
    stage::RefPtr<HostObject> keep = object;
    return object->invoke(method, signature, args);
}

// The neutral value is made only when the host gave no answer or someone listens.
Value answered(std::string_view classPath, std::string_view method, std::string_view signature,
               const std::vector<Value>& args, std::optional<Value>&& result)
{
    // The common path: the host's answer is moved out with no copy and no record.
    if (result && !listener())
        return std::move(*result);
    Value answer = result ? std::move(*result) : neutralResult(signature);
    // has_value() is still true after the move above, since moving from the content does not empty
    // the optional. A host method that returned an empty Value therefore counts as found.
    report(classPath, method, signature, args, result.has_value(), answer);
    return answer;
}

Value answeredOr(std::string_view classPath, std::string_view method, std::string_view signature,
                 const std::vector<Value>& args, std::optional<Value>&& result, const Value& fallback)
{
    // Must come before the return, which moves the answer out and would leave the listener a
    // moved-from value.
    report(classPath, method, signature, args, result.has_value(), result ? *result : fallback);
    return result ? std::move(*result) : fallback;
}
} // namespace

void setBackend(Backend* b)
{
    // The backend is swapped before the revision rises, so a caller that sees the new number and
    // asks again reaches the new backend.
    current() = b;
    answersChanged();
}
uint64_t answersRevision() { return revision().load(std::memory_order_acquire); }
void answersChanged() { revision().fetch_add(1, std::memory_order_acq_rel); }
Backend* backend() { return current().get(); }
void setCallListener(CallListener l) { listener() = std::move(l); }

// Reads the same per-thread cache as the call check. A malformed signature has no return type to
// go by and gives an empty Value.
Value neutralResult(std::string_view signature)
{
    const auto& sig = parsed(signature);
    return sig ? neutralOf(sig->result) : Value();
}

Value callStatic(std::string_view classPath, std::string_view method, std::string_view signature,
                 const std::vector<Value>& args)
{
    return answered(classPath, method, signature, args, tryStatic(classPath, method, signature, args));
}

Value callStatic(std::string_view classPath, std::string_view method, std::string_view signature,
                 const std::vector<Value>& args, const Value& fallback)
{
    return answeredOr(classPath, method, signature, args, tryStatic(classPath, method, signature, args), fallback);
}

Value callMethod(HostObject* object, std::string_view method, std::string_view signature,
                 const std::vector<Value>& args)
{
    return answered({}, method, signature, args, tryMethod(object, method, signature, args));
}

Value callMethod(HostObject* object, std::string_view method, std::string_view signature,
                 const std::vector<Value>& args, const Value& fallback)
{
    return answeredOr({}, method, signature, args, tryMethod(object, method, signature, args), fallback);
}

// Skips the cache and logs nothing: with no backend or a malformed signature the answer is false
// and hasStatic is not asked.
bool hasStaticMethod(std::string_view classPath, std::string_view method, std::string_view signature)
{
    stage::RefPtr<Backend> b = backend();
    return b && Signature::parse(signature) && b->hasStatic(classPath, method, signature);
}

} // namespace host
