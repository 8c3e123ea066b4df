#pragma once

// ResultsViewDelegate: what the results view asks of its controller: its three
// presses, and whether the workout was already shared to a network (for the share
// button's icons).

#include "data/SocialNetworksTypes.h"

class ResultsViewDelegate {
public:
    virtual ~ResultsViewDelegate() = default;
    virtual void backPressed() = 0;
    virtual void sharePressed() = 0;
    virtual void showAchPressed() = 0;
    virtual bool isSharedTo(SocialNetworksTypes network) = 0;

protected:
    ResultsViewDelegate() = default;
};
