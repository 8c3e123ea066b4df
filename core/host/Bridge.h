#pragma once

// The calling rule. The core reaches the device only through these functions:
// a method is looked up by class path, name and signature; when the lookup fails the
// call is a no-op returning the neutral value of the signature's return type (false,
// 0, empty text, empty list, no object), or the caller's stated fallback.
//
//   bool metric = host::callStatic("com/korvane/utils/ConvertingUtils",
//                                  "isDefaultLocaleMetric", "()Z").asBool();
//   bool authorised = host::callStatic(cls, "isAuthorized", "()Z", {}, true).asBool();

#include "host/Value.h"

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

// The neutral result for a signature's return type, e.g. "()Z" gives false.
Value neutralResult(std::string_view signature);

} // namespace host
