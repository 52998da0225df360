#pragma once
// PanelShowUseItem: the timer panel of a timed item (hoverboard, jumping shoes, magnet, jetpack,
// score multiplier, hoverbike) under Modules::containMesItems (a root object when that is empty).
//
// Panels sit in two columns of slots: even slots on the left (x −490), odd slots on the right
// (x 250), row = slot / 2 at 60 units a row. While the player holds head starts or score boosters
// (their buttons stand on the left) new panels take the right column only. A panel is a copy of
// panelShowEatItemsLeft or panelShowEatItemsRight (children "Icon", "RunTime", "Number"; triggers
// "TriOpen", "TriClose"; a Body2D), pushed down by a force when made so that it settles by 2D
// physics; when a panel goes, the panels above it in its column take the slot below and drop.
//
// Its time is counted in physics steps: the jetpack's and the hoverbike's panels always count (they
// are their flights' clocks: the hero watches for them), the others stand still outside play and
// during a jetpack, hoverbike or trampoline flight. When the time is up the bar empties, the panel
// closes ("TriClose") and 0.3 s later it is destroyed and its item ended (DestroyPanel). Taking
// the item again before that restarts the panel. A crash (statusGame over) destroys every panel at
// the next step without ending its item.
//
// The hero starts, finds and removes the panels; a panel ends its item on the hero. Main thread only.
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "game/state/game_types.h"

class PanelShowUseItem : public engine::Component {
    TRAMBOLT_COMPONENT(PanelShowUseItem)
public:
    int numberSlot = 0;  ///< even: left column, odd: right column; row numberSlot / 2
    TypeItems codeItemNow = TypeItems::hoverboard;
    engine::Vec2 timeUseItem;  ///< the duration range, seconds
    int totalTime = 0;         ///< the drawn duration, physics steps
    int runTimeCool = 0;       ///< physics steps counted
    engine::ComponentRef<engine::Image> imgProgressBar;  ///< the child "RunTime"
    bool handleContent = true;  ///< whether the removal ends the item on the hero

    /// Panel columns and rows, in containMesItems' units.
    static constexpr float kLeftX = -490, kRightX = 250, kRowHeight = 60;
    /// Seconds between the close and the removal.
    static constexpr float kCloseSeconds = 0.3f;

    PanelShowUseItem();
    void Describe(engine::FieldVisitor& v) override;
    void OnFirstTick() override;
    void OnStep() override;

    /// A new draw from `newTime` (uniform, both ends included, rounded to whole seconds, halves to
    /// even) in physics steps, counted from 0.
    void ResetTime(engine::Vec2 newTime);
    /// Makes the panel expire at the next step; `handleContentInput`: whether its item ends then.
    void RemovePanel(bool handleContentInput);
    /// Empties the bar, closes the panel and schedules DestroyPanel.
    void SetClosePanel();
    /// Ends the item (with handleContent), drops the panels above it in its column, destroys it.
    void DestroyPanel();
    /// Whether it has expired and waits for its removal.
    bool closing() const { return closing_; }

    /// Restarts the panel of that kind, or makes one in the next free slot with `icon` (an index
    /// into Modules::listIconItem).
    static void SetPanelShowItem(TypeItems codeItem, int icon);
    /// The slot a new panel takes, given the slots in use and whether head starts or boosters are
    /// held (then only odd slots).
    static int ChooseSlot(std::vector<int> used, bool buttons);
    /// A live panel of that kind (also while it closes); null when none.
    static PanelShowUseItem* Find(TypeItems codeItem);
    /// Every live panel, in the order they were made.
    static std::vector<PanelShowUseItem*> All();
    /// RemovePanel(true) on every panel of that kind.
    static void RemoveAll(TypeItems codeItem);

private:
    void Drop();
    bool closing_ = false;
    bool drawn_ = false;
};
