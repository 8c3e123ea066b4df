/*
 * Answers instance calls from handlers keyed by method and signature, with add and remove editing
 * the map that invoke searches. Unlike Registry, edits here do not raise host::answersRevision().
 */
#include "host/RegistryObject.h"

namespace host {

void RegistryObject::add(std::string_view method, std::string_view signature, Handler handler)
{
    if (!handler) {
        remove(method, signature);
        return;
    }
    // Replaces the shared pointer, not the function it points to, so a handler that replaces
    // itself runs on to its end.
    m_handlers[std::tuple<std::string, std::string>(method, signature)]
        = std::make_shared<const Handler>(std::move(handler));
}

void RegistryObject::addValue(std::string_view method, std::string_view signature, Value value)
{
    add(method, signature, [value = std::move(value)](const std::vector<Value>&) { return value; });
}

void RegistryObject::remove(std::string_view method, std::string_view signature)
{
    m_handlers.erase(std::tuple<std::string, std::string>(method, signature));
}

std::optional<Value> RegistryObject::invoke(std::string_view method, std::string_view signature,
                                            const std::vector<Value>& args)
{
    // Found by the caller's texts; held, as the handler may replace itself.
    auto it = m_handlers.find(std::tuple<std::string_view, std::string_view>(method, signature));
    if (it == m_handlers.end())
        return std::nullopt;
    // Counted before the handler runs, so it sees its own call included; unmatched calls are not
    // counted.
    ++m_invocations;
    std::shared_ptr<const Handler> handler = it->second;
    return (*handler)(args);
}

} // namespace host
