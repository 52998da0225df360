#pragma once
// Every collectible: coins, keys, power-ups, the mission and challenge pickups, gates and tunnel
// marks, on terrain pieces and in the sky pool. Each time its piece is laid (or the sky pool places
// it), CallStart decides whether the item is shown, replaced by its alternative `objectOther`, or
// hidden; a shown item is then live (`startNow`). Coins and items hanging in the air (`heightItem`)
// keep their visuals (their direct children) hidden until they come within Modules::rangeShowCoin of
// the hero, then pop in. A mission or challenge item shows the model of the running mission's item
// kind, or of the challenge's next letter, as a copy made at start (`meshShow`).
//
// What happens when the hero takes an item belongs to the hero; it calls ResetItem and hides the
// item. Distances are world z, the hero standing near z 0.
#include <string>

#include "engine/scene/component.h"
#include "game/state/game_types.h"

class ItemInformation : public engine::Component {
    TRAMBOLT_COMPONENT(ItemInformation)
public:
    TypeItems typeItem = TypeItems::coin;
    int percentShow = 100;           ///< chance in percent that the item is shown when started
    engine::ObjectRef objectOther;   ///< shown in the item's place when it is not shown
    engine::ObjectRef pointFllow;    ///< nextGate: the point the camera follows once the gate is taken
    engine::ObjectRef meshShow;      ///< the visible model, spun while live; replaced for missions and challenge
    float speedRotate = 50;          ///< spin of meshShow about the vertical axis, degrees per second
    bool heightItem = false;         ///< hangs in the air, to be taken while flying

    std::string valueText;           ///< challenge: the letter this item stands for
    int indexText = -1;              ///< challenge: the position of that letter in the word
    bool checkShowItems = false;     ///< the visuals wait to pop in
    bool startNow = false;           ///< started and live

    ItemInformation();
    void Describe(engine::FieldVisitor& v) override;
    void OnStep() override;

    /// Decides the item's visibility for this start; see the file comment. Reached by name
    /// "CallStart" too.
    void CallStart();
    /// Takes the item off the live objects (taken by the hero or the magnet, or cleared by a revival):
    /// `startNow` off and meshShow turned back to no rotation. The caller hides the object.
    void ResetItem();
    /// The pop-in check of coins and air items, run from the physics step: once the item is within
    /// Modules::rangeShowCoin and still ahead of the hero, and not being pulled by a magnet, its
    /// children are shown, with the pop-in effect of the sky pool unless effects are at their lowest.
    /// An ordinary item waits while a jetpack or hoverbike is active; an air item waits unless a
    /// trampoline jump, jetpack or hoverbike is active.
    void UpdateShowItems();

    /// Pops in its visuals later (coins and air items).
    bool WaitsToPopIn() const { return typeItem == TypeItems::coin || heightItem; }

private:
    void Hide();
    void SetChildrenActive(bool value);
    /// Replaces meshShow by a copy of `model` at the item's origin.
    void ShowModel(const engine::Object& model);
    bool PulledByMagnet() const;
};
