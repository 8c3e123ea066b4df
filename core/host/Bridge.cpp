#include "host/Bridge.h"

#include "host/Backend.h"
#include "host/HostObject.h"

namespace host {

namespace {
stage::RefPtr<Backend>& current()
{
    static stage::RefPtr<Backend> installed;
    return installed;
}
} // namespace

void setBackend(Backend* b) { current() = b; }
Backend* backend() { return current().get(); }

Value neutralResult(std::string_view signature)
{
    auto close = signature.rfind(')');
    std::string_view ret = close == std::string_view::npos ? std::string_view{} : signature.substr(close + 1);
    if (ret.empty())
        return {};
    switch (ret.front()) {
    case 'Z': return false;
    case 'B':
    case 'C':
    case 'S':
    case 'I': return 0;
    case 'J': return int64_t{0};
    case 'F': return 0.0f;
    case 'D': return 0.0;
    case '[': return ret == "[B" ? Value(Value::Bytes{}) : Value(Value::List{});
    case 'L':
        if (ret == "Ljava/lang/String;")
            return std::string();
        if (ret == "Ljava/util/ArrayList;" || ret == "Ljava/util/List;")
            return Value::List{};
        if (ret == "Ljava/util/HashMap;" || ret == "Ljava/util/Map;")
            return Value::Map{};
        return {};
    default: return {};
    }
}

Value callStatic(std::string_view classPath, std::string_view method, std::string_view signature,
                 const std::vector<Value>& args)
{
    return callStatic(classPath, method, signature, args, neutralResult(signature));
}

Value callStatic(std::string_view classPath, std::string_view method, std::string_view signature,
                 const std::vector<Value>& args, const Value& fallback)
{
    stage::RefPtr<Backend> b = backend();
    if (!b)
        return fallback;
    if (auto result = b->callStatic(classPath, method, signature, args))
        return *result;
    return fallback;
}

Value callMethod(HostObject* object, std::string_view method, std::string_view signature,
                 const std::vector<Value>& args)
{
    return callMethod(object, method, signature, args, neutralResult(signature));
}

Value callMethod(HostObject* object, std::string_view method, std::string_view signature,
                 const std::vector<Value>& args, const Value& fallback)
{
    if (!object)
        return fallback;
    stage::RefPtr<HostObject> keep = object;
    if (auto result = object->invoke(method, signature, args))
        return *result;
    return fallback;
}

} // namespace host
