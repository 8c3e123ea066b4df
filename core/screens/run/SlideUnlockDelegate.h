#pragma once

// SlideUnlockDelegate: told when the runner has slid the lock's knob all the way.

class SlideUnlockDelegate {
public:
    virtual ~SlideUnlockDelegate() = default;
    virtual void unLocked() = 0;
};
