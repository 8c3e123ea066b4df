#pragma once

// ScrollViewDelegate: told whenever a scroll view's content moves, by a finger, a
// flick running out, an animation or a call, once per change of the offset.
//
//   class MainMenuView : public stage::Layer, public stage::ScrollViewDelegate {
//       void scrollViewDidScroll(stage::ScrollView* view) override { rescaleCards(view->getContentOffset()); }
//   };

namespace stage {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    virtual void scrollViewDidScroll(ScrollView*) { }
    virtual void scrollViewDidZoom(ScrollView*) { }

protected:
    ScrollViewDelegate() = default;
};

} // namespace stage
