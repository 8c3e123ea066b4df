// Objects that keep a reference to an option set refuse a temporary one, so none
// can be left pointing at options that are gone. Checked by the compiler.

#include "ScriptCommand.h"
#include "desktop/host/DesktopHost.h"

#include <gtest/gtest.h>

#include <type_traits>

static_assert(std::is_constructible_v<ScriptRun, const ScriptOptions&>);
static_assert(!std::is_constructible_v<ScriptRun, ScriptOptions&&>, "a script run must not keep a temporary's options");
static_assert(!std::is_constructible_v<ScriptRun, ScriptOptions>);
// The desktop host reads its configuration on every call: it takes only a named one.
static_assert(
    std::is_invocable_v<decltype(&desktop::registerDesktopHost), host::Registry&, desktop::DesktopHostConfig&>);
static_assert(
    !std::is_invocable_v<decltype(&desktop::registerDesktopHost), host::Registry&, desktop::DesktopHostConfig&&>);

TEST(OptionLifetime, CheckedWhenThisFileCompiles) { SUCCEED(); }
