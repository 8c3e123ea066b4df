#pragma once

// The calling rule. The core reaches the device only through these functions:
// a method is looked up by class path, name and signature; when the lookup fails the
// call is a no-op returning the neutral value of the signature's return type (false,
// 0, empty text, empty list, no object), or the caller's stated fallback. A call
// whose signature is malformed or whose arguments do not match it in number is
// refused the same way, with a log line.
//
//   bool metric = host::callStatic("com/korvane/utils/ConvertingUtils",
//                                  "isDefaultLocaleMetric", "()Z").asBool();
//   bool authorised = host::callStatic(cls, "isAuthorized", "()Z", {}, true).asBool();
//
// A single list argument needs wrapping, {host::Value(list)}: {list} is the argument
// vector itself (host::Value::List is std::vector<Value>), which the rule refuses.

#include "host/Value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Backend;
class HostObject;

// Installs the backend all calls go to; nullptr leaves every call a no-op.
void setBackend(Backend* backend);
Backend* backend();

Value callStatic(std::string_view classPath, std::string_view method, std::string_view signature,
                 const std::vector<Value>& args = {});
Value callStatic(std::string_view classPath, std::string_view method, std::string_view signature,
                 const std::vector<Value>& args, const Value& fallback);

// Instance call on a host object (a null object gives the neutral value).
Value callMethod(HostObject* object, std::string_view method, std::string_view signature,
                 const std::vector<Value>& args = {});
Value callMethod(HostObject* object, std::string_view method, std::string_view signature,
                 const std::vector<Value>& args, const Value& fallback);

// Whether the installed backend has this static method ("if the host has X, call it").
bool hasStaticMethod(std::string_view classPath, std::string_view method, std::string_view signature);

// Goes up whenever the host's answers may have changed without the core asking:
// a backend installed, a registry handler added or removed, a host saying its
// state moved (a new fix, the location switch). The core keeps answers it asks
// for many times a second while this stays the same. Any thread may call.
uint64_t answersRevision();
void answersChanged();

// The neutral result for a signature's return type, e.g. "()Z" gives false.
Value neutralResult(std::string_view signature);

// What every call looked like, for the host log. Instance calls have an empty
// classPath. found is false when the call fell back.
struct CallRecord {
    std::string classPath;
    std::string method;
    std::string signature;
    std::vector<Value> args;
    bool found = false;
    Value result;
};
using CallListener = std::function<void(const CallRecord&)>;
// One listener at a time; an empty function removes it.
void setCallListener(CallListener listener);

} // namespace host
