#pragma once
// PanelShowUseItem: one timer panel of a timed item (hoverboard, jumping shoes, magnet, jetpack, score
// multiplier, hoverbike) under Modules::containMesItems (a root object when that is empty). Its time is
// counted in physics steps; except for the jetpack's and hoverbike's own panels, it stands still while
// the game is not in play or a flying item is active. When it runs out the panel is removed and the
// item ended (RemovePanel(true)). A crash (statusGame over) removes every panel at the next step
// without ending its item.
//
// The hero starts, finds and removes the panels; a panel ends its item on the hero. Main thread only.
#include "engine/scene/component.h"
#include "game/state/game_types.h"

class PanelShowUseItem : public engine::Component {
    TRAMBOLT_COMPONENT(PanelShowUseItem)
public:
    TypeItems codeItem = TypeItems::hoverboard;
    int iconItem = 0;        ///< index into Modules::listIconItem
    int totalSteps = 0;      ///< the panel's whole time, physics steps
    int stepsLeft = 0;       ///< physics steps still to run

    PanelShowUseItem();
    void Describe(engine::FieldVisitor& v) override;
    void OnStep() override;

    /// Starts (or restarts) the timer with a new draw from Modules::GetTimeItemUse: a uniform draw in
    /// the range (both ends included), rounded to whole seconds (halves to even).
    void StartTimer();
    /// Removes the panel; with `endItem` the item is ended too (the hero's Remove…Item).
    void RemovePanel(bool endItem);

    /// SetPanelShowItem: restarts the panel of that kind, or makes one.
    static void SetPanelShowItem(TypeItems codeItem, int icon);
    /// A live panel of that kind; null when none.
    static PanelShowUseItem* Find(TypeItems codeItem);
    /// RemovePanel(true) on every panel of that kind.
    static void RemoveAll(TypeItems codeItem);
};
