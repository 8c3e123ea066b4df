#pragma once

// How a design area is fitted into a frame of another shape (see View).

namespace stage {

enum class ResolutionPolicy {
    ExactFit, // stretch each axis on its own; nothing cut, nothing left over
    NoBorder, // one scale, the larger: fills the frame, the overflow is cut off
    ShowAll, // one scale, the smaller: all of the design shows, bars fill the rest
    FixedWidth, // the width fits exactly; the design height follows the frame
    FixedHeight, // the height fits exactly; the design width follows the frame
};

} // namespace stage
