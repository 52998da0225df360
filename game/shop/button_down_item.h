#pragma once
// ButtonDownItem: the fold button of a shop row. A click opens a closed row (closing any other open
// row of `listItems`) or closes an open one; while the row is folding, clicks are ignored. The fold
// runs over `timeRun` physics steps, changing the row's height (the UiRect of the button's
// grandparent, "layoutEdit") by `stepRun` a step between `minHeightItem` and `maxHeightItem`. While
// it opens, the scroll view's elasticity and deceleration are off, so the list does not spring
// under the moving row. A row opened by a touch below `pointWorld` (reference pixels from the
// bottom) moves the list content (`objParent`) up with it; the default −1 never does.
//
// Rows are found by the path "AllElements/ButDown" below each child of `listItems`. Main thread only.
#include "engine/scene/component.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_rect.h"

class ButtonDownItem : public engine::Component {
    TRAMBOLT_COMPONENT(ButtonDownItem)
public:
    engine::ObjectRef listItems;
    float minHeightItem = 80;
    float maxHeightItem = 160;
    int timeRun = 10;  ///< physics steps of a fold
    bool statusOpen = false;
    engine::ComponentRef<engine::UiRect> objParent;
    engine::ComponentRef<engine::ScrollView> myScrollrect;
    float pointWorld = -1;

    ButtonDownItem();
    void Describe(engine::FieldVisitor& v) override;
    void OnFirstTick() override;
    void OnStep() override;

    void ButtonClick();
    /// Opens, or closes, whatever the state (nothing while folding).
    void ButtonDown();
    void ButtonUp();
    void CloseItemOther();
    void TurnOffEffectScroll();
    void TurnOnEffectScroll();

    bool IsRunning() const { return mesRun_; }

private:
    /// The row whose height changes: the button's grandparent.
    engine::UiRect* Row() const;
    void Start(int typeRun);

    float originElas_ = 0.1f, originDeceler_ = 0.135f;
    float stepRun_ = 8;
    bool mesRun_ = false;
    int runTime_ = 0;
    int typeRun_ = 1;
    bool pullUp_ = false;
    bool ready_ = false;
};
