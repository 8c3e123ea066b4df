#pragma once

// SwitchControlDelegate: hears that a finger turned a SwitchControl on or off.
// setOn called by code is never reported.

class SwitchControl;

class SwitchControlDelegate {
public:
    virtual ~SwitchControlDelegate() = default;
    // The control already shows the new state.
    virtual void switchControlStateChanged(bool on, SwitchControl* control) = 0;

protected:
    SwitchControlDelegate() = default;
};
