#pragma once

// Registry: the in-process backend. Host methods are handlers keyed by class path,
// method name and signature; tests and the desktop host fill it. With recording on,
// every call is kept with its arguments and whether a handler took it, so tests can
// assert the host calls a screen made.
//
//   auto registry = stage::RefPtr(host::Registry::create());
//   registry->add("com/korvane/utils/DateUtils", "getCurrentDate", "()D",
//                 [](const auto&) { return host::Value(1700000000.0); });
//   registry->setRecording(true);
//   host::setBackend(registry);
//   ... registry->calls() ...

#include "host/Backend.h"
#include "stage/Create.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>

namespace host {

class Registry : public Backend {
    STAGE_CREATABLE
public:
    using Handler = std::function<Value(const std::vector<Value>& args)>;

    struct Call {
        std::string classPath;
        std::string method;
        std::string signature;
        std::vector<Value> args;
        bool handled = false;
    };

    static Registry* create() { return stage::create<Registry>(); }

    // Replaces any handler under the same key.
    void add(std::string_view classPath, std::string_view method, std::string_view signature, Handler handler);
    // A handler that always answers value.
    void addValue(std::string_view classPath, std::string_view method, std::string_view signature, Value value);
    void remove(std::string_view classPath, std::string_view method, std::string_view signature);
    // Removes every handler of a class.
    void removeClass(std::string_view classPath);
    void clear();
    bool has(std::string_view classPath, std::string_view method, std::string_view signature) const;

    void setRecording(bool on) { m_recording = on; }
    bool isRecording() const { return m_recording; }
    const std::vector<Call>& calls() const { return m_calls; }
    // The recorded calls of one method (any signature), in order.
    std::vector<Call> callsTo(std::string_view classPath, std::string_view method) const;
    void clearCalls() { m_calls.clear(); }

    std::optional<Value> callStatic(std::string_view classPath, std::string_view method, std::string_view signature,
                                    const std::vector<Value>& args) override;
    bool hasStatic(std::string_view classPath, std::string_view method, std::string_view signature) override;

protected:
    Registry() = default;
    bool init() { return true; }

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    using KeyView = std::tuple<std::string_view, std::string_view, std::string_view>;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const KeyView& key) const;
        size_t operator()(const Key& key) const
        {
            return (*this)(KeyView(std::get<0>(key), std::get<1>(key), std::get<2>(key)));
        }
    };
    // Shared, so a call holds its handler (which may replace itself) without
    // copying the function; found by the caller's texts in one hash, without making
    // strings.
    std::unordered_map<Key, std::shared_ptr<const Handler>, KeyHash, std::equal_to<>> m_handlers;
    // What a call site found last: the app names its methods with literals and
    // calls a few of them ten times a second, so a call whose texts sit where the
    // last one's did (and read the same) skips the hash. Any change to the
    // handlers forgets them all.
    struct Found {
        const char* where[3] = {nullptr, nullptr, nullptr};
        const Key* key = nullptr; // into m_handlers; null: not found
        std::shared_ptr<const Handler> handler;
    };
    std::shared_ptr<const Handler> find(std::string_view classPath, std::string_view method,
                                        std::string_view signature);
    void changed();
    // Calls may come from the host's threads while the frame loop calls too.
    std::mutex m_foundMutex;
    std::array<Found, 64> m_found;
    std::vector<Call> m_calls;
    bool m_recording = false;
};

} // namespace host
