#include "host/RegistryObject.h"

namespace host {

void RegistryObject::add(std::string_view method, std::string_view signature, Handler handler)
{
    if (!handler) {
        remove(method, signature);
        return;
    }
    m_handlers[{std::string(method), std::string(signature)}] = std::move(handler);
}

void RegistryObject::addValue(std::string_view method, std::string_view signature, Value value)
{
    add(method, signature, [value = std::move(value)](const std::vector<Value>&) { return value; });
}

void RegistryObject::remove(std::string_view method, std::string_view signature)
{
    m_handlers.erase({std::string(method), std::string(signature)});
}

std::optional<Value> RegistryObject::invoke(std::string_view method, std::string_view signature,
                                            const std::vector<Value>& args)
{
    auto it = m_handlers.find({std::string(method), std::string(signature)});
    if (it == m_handlers.end())
        return std::nullopt;
    ++m_invocations;
    Handler handler = it->second;
    return handler(args);
}

} // namespace host
