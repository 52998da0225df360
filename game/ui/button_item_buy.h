#pragma once
// ButtonItemBuy: an in-run item button under Modules::containButtonBuy ("headStart" or "scoreBooster").
// A click in play spends one from stock and starts the item on the hero: a head start is a hoverbike
// flight, a score booster adds to the multiplier. The head-start button is also the first-run guide's
// last step: at guide step 5 its press ends the guide (saved), and at any other guide step it does
// nothing. A press outside play, with no stock, while the head start is locked
// (Modules::allowUseHoverbike) or against the guide spends nothing. When the stock runs out the
// button closes ("TriClose").
//
// A head-start button shows its padlock (child "IconLock") while the head start is not allowed, and
// follows the store's news when that changes. Main thread only.
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "game/state/game_types.h"

class ButtonItemBuy : public engine::Component {
    TRAMBOLT_COMPONENT(ButtonItemBuy)
public:
    std::string codeItem;  ///< "headStart" or "scoreBooster"; any other code makes a button that does nothing

    ButtonItemBuy();
    void Describe(engine::FieldVisitor& v) override;

    /// The button on `button`, added when it has none, set to the item `codeItem`.
    static ButtonItemBuy& SetUp(engine::Object& button, const std::string& codeItem);
    /// Shows or hides the padlock: the IconLock child's image and its parts.
    static void ShowLock(engine::Object& button, bool locked);

    void ClickButton();
    /// Every other button under containButtonBuy drops into the place this one leaves.
    void AddForeDown();
    /// Hides the guide panel and shows the mission and challenge progress.
    void RemoveGuide();

    /// The item the code names (headStart, scoreBooster); none for any other code.
    static std::optional<TypeItems> ItemOf(const std::string& codeItem);

private:
    void SpendOne(int& stock, void (*save)(), TypeItems item);
};
