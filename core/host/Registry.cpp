/*
 * Answers host calls from a table of handlers keyed by class path, method and signature.
 * callStatic looks the handler up through find, which first tries a small cache of recent call
 * sites, then records the call if asked and runs the handler. Every edit of the table must end in
 * changed(), because the cache points into the table and the core keeps answers by revision.
 */
#include "host/Registry.h"

#include "host/Bridge.h"

namespace host {

namespace {
std::tuple<std::string, std::string, std::string> keyOf(std::string_view c, std::string_view m, std::string_view s)
{
    return {std::string(c), std::string(m), std::string(s)};
}

std::tuple<std::string_view, std::string_view, std::string_view> viewOf(std::string_view c, std::string_view m,
                                                                        std::string_view s)
{
    return {c, m, s};
}
} // namespace

// Order counts: part hashes 1, 2, 3 give (1 * 31 + 2) * 31 + 3 = 1026, while 2, 1, 3 give 1956.
// Owned keys are hashed through this same function, as a lookup by views needs equal hashes.
size_t Registry::KeyHash::operator()(const KeyView& key) const
{
    std::hash<std::string_view> hash;
    size_t h = hash(std::get<0>(key));
    h = h * 31 + hash(std::get<1>(key));
    return h * 31 + hash(std::get<2>(key));
}

namespace {
} // namespace

// An empty handler means removal. The signature text is not parsed here; host::callStatic refuses
// a malformed one before it gets this far.
void Registry::add(std::string_view classPath, std::string_view method, std::string_view signature, Handler handler)
{
    if (!handler) {
        remove(classPath, method, signature);
        return;
    }
    // A fresh shared function rather than an assignment into the old one, so a call still running
    // the old handler keeps it whole.
    m_handlers[keyOf(classPath, method, signature)] = std::make_shared<const Handler>(std::move(handler));
    changed();
}

void Registry::addValue(std::string_view classPath, std::string_view method, std::string_view signature, Value value)
{
    add(classPath, method, signature, [value = std::move(value)](const std::vector<Value>&) { return value; });
}

void Registry::remove(std::string_view classPath, std::string_view method, std::string_view signature)
{
    // Looked up by views and erased by iterator, which avoids building three strings. An unknown
    // key removes nothing but still raises the revision.
    if (auto it = m_handlers.find(viewOf(classPath, method, signature)); it != m_handlers.end())
        m_handlers.erase(it);
    changed();
}

void Registry::removeClass(std::string_view classPath)
{
    // The hash covers all three texts, so a class can only be found by a full scan. The path must
    // match exactly: "a/B" leaves "a/B$C" in place.
    for (auto it = m_handlers.begin(); it != m_handlers.end();) {
        if (std::get<0>(it->first) == classPath)
            it = m_handlers.erase(it);
        else
            ++it;
    }
    changed();
}

void Registry::clear()
{
    m_handlers.clear();
    changed();
}

std::shared_ptr<const Registry::Handler> Registry::find(std::string_view classPath, std::string_view method,
                                                        std::string_view signature)
{
    // Released when find returns, before the handler runs. A handler that calls add or remove
    // takes this non-recursive mutex again in changed().
    std::lock_guard guard(m_foundMutex);
    Found& slot = m_found[(reinterpret_cast<uintptr_t>(method.data()) >> 3) % m_found.size()];
    // The same places are not enough (a temporary's buffer is reused): the same texts too.
    if (slot.key && slot.where[0] == classPath.data() && slot.where[1] == method.data()
        && slot.where[2] == signature.data() && std::get<0>(*slot.key) == classPath && std::get<1>(*slot.key) == method
        && std::get<2>(*slot.key) == signature)
        return slot.handler;
    auto it = m_handlers.find(viewOf(classPath, method, signature));
    if (it == m_handlers.end())
        return nullptr;
    // The key pointer survives a rehash but not an erase, hence changed(). Misses are not cached.
    slot = Found{{classPath.data(), method.data(), signature.data()}, &it->first, it->second};
    return it->second;
}

void Registry::changed()
{
    {
        std::lock_guard guard(m_foundMutex);
        m_found.fill(Found{});
    }
    // A new or removed handler may answer otherwise than the one before.
    answersChanged();
}

bool Registry::has(std::string_view classPath, std::string_view method, std::string_view signature) const
{
    return m_handlers.find(viewOf(classPath, method, signature)) != m_handlers.end();
}

bool Registry::hasStatic(std::string_view classPath, std::string_view method, std::string_view signature)
{
    return has(classPath, method, signature);
}

std::vector<Registry::Call> Registry::callsTo(std::string_view classPath, std::string_view method) const
{
    std::vector<Call> out;
    for (auto& call : m_calls)
        if (call.classPath == classPath && call.method == method)
            out.push_back(call);
    return out;
}

std::optional<Value> Registry::callStatic(std::string_view classPath, std::string_view method,
                                          std::string_view signature, const std::vector<Value>& args)
{
    // Held: the handler may add or remove handlers, its own included.
    std::shared_ptr<const Handler> handler = find(classPath, method, signature);
    bool found = handler != nullptr;
    // Recorded before the handler runs, so calls made inside it are listed after their outer call.
    if (m_recording)
        m_calls.push_back(Call{std::string(classPath), std::string(method), std::string(signature), args, found});
    if (!found)
        return std::nullopt;
    stage::RefPtr<Registry> keep = this;
    return (*handler)(args);
}

} // namespace host
