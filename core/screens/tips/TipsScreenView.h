#pragma once

// TipsScreenView: what the tips list and the tip view share: the background, the
// header label and the close button, placed by the screen class's variant.

#include "stage/Button.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Sprite.h"
#include "ui/KVLabelTTF.h"

#include <functional>

class TipsScreenView : public stage::Layer {
public:
    struct Bar {
        stage::Point closeButton; // tall
        float closeFont;
        stage::Size closeMax;
        stage::Point header; // tall
        float headerFont;
        stage::Size headerMax;
        // The header bar's height (the web view starts below it).
        float height;
    };

    stage::Button* getCloseButton() const { return m_closeButton; }
    KVLabelTTF* getHeaderLabel() const { return m_headerLabel; }
    const Bar& getBar() const { return m_bar; }

protected:
    TipsScreenView() = default;
    // onClose runs when the close button is pressed.
    bool initWithBar(const Bar& bar, std::function<void()> onClose);

private:
    Bar m_bar{};
    stage::RefPtr<stage::Sprite> m_background;
    stage::RefPtr<stage::Button> m_closeButton;
    stage::RefPtr<KVLabelTTF> m_headerLabel;
};
