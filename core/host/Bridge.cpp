#include "host/Bridge.h"

#include "host/Backend.h"
#include "host/HostObject.h"
#include "host/Signature.h"
#include "stage/Log.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace host {

namespace {
stage::RefPtr<Backend>& current()
{
    static stage::RefPtr<Backend> installed;
    return installed;
}

CallListener& listener()
{
    static CallListener installed;
    return installed;
}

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
const std::optional<Signature>& parsed(std::string_view signature)
{
    thread_local std::unordered_map<std::string, std::optional<Signature>> known;
    auto it = known.find(std::string(signature));
    if (it == known.end()) {
        // The app's signatures are a few dozen literals; anything more is not kept.
        if (known.size() >= 256)
            known.clear();
        it = known.emplace(std::string(signature), Signature::parse(signature)).first;
    }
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

void report(std::string_view classPath, std::string_view method, std::string_view signature,
            const std::vector<Value>& args, bool found, const Value& result)
{
    // A copy, so a listener that replaces itself cannot pull the function out from under us.
    CallListener l = listener();
    if (l)
        l(CallRecord{std::string(classPath), std::string(method), std::string(signature), args, found, result});
}
} // namespace

void setBackend(Backend* b) { current() = b; }
Backend* backend() { return current().get(); }
void setCallListener(CallListener l) { listener() = std::move(l); }

Value neutralResult(std::string_view signature)
{
    const auto& sig = parsed(signature);
    return sig ? neutralOf(sig->result) : Value();
}

Value callStatic(std::string_view classPath, std::string_view method, std::string_view signature,
                 const std::vector<Value>& args)
{
    return callStatic(classPath, method, signature, args, neutralResult(signature));
}

Value callStatic(std::string_view classPath, std::string_view method, std::string_view signature,
                 const std::vector<Value>& args, const Value& fallback)
{
    std::optional<Value> result;
    stage::RefPtr<Backend> b = backend();
    if (b && checked(classPath, method, signature, args))
        result = b->callStatic(classPath, method, signature, args);
    report(classPath, method, signature, args, result.has_value(), result ? *result : fallback);
    return result ? std::move(*result) : fallback;
}

Value callMethod(HostObject* object, std::string_view method, std::string_view signature,
                 const std::vector<Value>& args)
{
    return callMethod(object, method, signature, args, neutralResult(signature));
}

Value callMethod(HostObject* object, std::string_view method, std::string_view signature,
                 const std::vector<Value>& args, const Value& fallback)
{
    std::optional<Value> result;
    if (object && checked("(object)", method, signature, args)) {
        stage::RefPtr<HostObject> keep = object;
        result = object->invoke(method, signature, args);
    }
    report({}, method, signature, args, result.has_value(), result ? *result : fallback);
    return result ? std::move(*result) : fallback;
}

bool hasStaticMethod(std::string_view classPath, std::string_view method, std::string_view signature)
{
    stage::RefPtr<Backend> b = backend();
    return b && Signature::parse(signature) && b->hasStatic(classPath, method, signature);
}

} // namespace host
