#pragma once

// Whether a plan day's tips can be read yet.
enum TipState {
    TipStateOpen = 0,
    TipStateLocked = 1,
};
