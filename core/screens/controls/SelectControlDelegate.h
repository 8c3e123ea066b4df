#pragma once

// SelectControlDelegate: hears that a finger chose a segment of a SelectControl
// (on: the left one). setOn called by code is never reported.

class SelectControl;

class SelectControlDelegate {
public:
    virtual ~SelectControlDelegate() = default;
    // The control already shows the new choice.
    virtual void selectControlStateChanged(bool on, SelectControl* control) = 0;

protected:
    SelectControlDelegate() = default;
};
