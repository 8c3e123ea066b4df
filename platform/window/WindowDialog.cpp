/*
 * Puts a two-button SDL message box over the window and turns the id of the pressed button into
 * yes or no, or into no answer when SDL cannot show the box.
 */
#include "window/WindowDialog.h"

#include "stage/Log.h"
#include "window/Window.h"

#include <SDL.h>

namespace stage {

std::optional<bool> askInWindow(const Window& window, const std::string& title, const std::string& confirm,
                                const std::string& cancel)
{
    enum { CancelId = 0, ConfirmId = 1 };
    // Escape gives the cancel id and Return the confirm id, so the keyboard can answer too.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, CancelId, cancel.c_str()},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, ConfirmId, confirm.c_str()},
    };
    const SDL_MessageBoxData data{SDL_MESSAGEBOX_WARNING,
                                  SDL_GetWindowFromID(window.getWindowId()),
                                  title.c_str(),
                                  title.c_str(),
                                  SDL_arraysize(buttons),
                                  buttons,
                                  nullptr};
    // Matches neither button id, so a box closed without a button compares as false below, the
    // same as cancel.
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        log("Window: the question cannot be shown: %s", SDL_GetError());
        return std::nullopt;
    }
    return pressed == ConfirmId;
}

} // namespace stage
