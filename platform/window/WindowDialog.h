#pragma once

// WindowDialog: a question asked in the window, as the phone's host asks it in a
// system dialog. It waits for the answer; the frame loop stands still meanwhile.
//
//   if (auto yes = stage::askInWindow(*window, "Delete All Logs", "Delete", "Cancel"); yes && *yes) ...

#include <optional>
#include <string>

namespace stage {

class Window;

// True for the confirm button, false for cancel (or the dialog closed); nullopt
// when no dialog could be shown.
std::optional<bool> askInWindow(const Window& window, const std::string& title, const std::string& confirm,
                                const std::string& cancel);

} // namespace stage
