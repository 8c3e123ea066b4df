#pragma once

// Screens: hands every screen's views and the shell's entry screens to the app
// shell. The host's start calls it once, before AppStart::install and the first
// renderer initialisation (libvelora.so does it when it is loaded).
//
//   Screens::registerAll();
//   AppStart::install();

class Screens {
public:
    Screens() = delete;

    // Registers each screen's view variants with ViewFactory and installs the app's
    // navigator (ScreenNavigator). Safe to call again.
    static void registerAll();
};
