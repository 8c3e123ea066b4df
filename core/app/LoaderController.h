#pragma once

// LoaderController: the first screen, shown while the start-up waits; it holds the
// loader view of the view factory.
//
//   director->runWithScene(LoaderController::scene());

#include "app/LoaderView.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Scene.h"

class LoaderController : public stage::Layer {
    STAGE_CREATABLE
public:
    static LoaderController* create() { return stage::create<LoaderController>(); }
    // A new scene holding a new loader; nullptr when the loader cannot be built.
    static stage::Scene* scene();

    LoaderView* getView() const { return m_view; }
    void setView(LoaderView* view) { m_view = view; }

protected:
    LoaderController() = default;
    bool init() override;

private:
    stage::RefPtr<LoaderView> m_view;
};
