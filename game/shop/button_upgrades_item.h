#pragma once
// ButtonUpgradesItem: the buy button of an upgrade row. A click spends the price on `textCost` for
// the next level of the power-up `codeItem` (shop_items.h), saves the coins and the level in one
// write and refreshes the row (the UpgradesController on the button's grandparent). Too few coins
// (tested first) or a level already at Modules::maxLevelItem change nothing: the level bar
// (`progressBox`) gives way for one second to the message on `textNote` in `colorError`.
//
// Main thread only.
#include "engine/scene/component.h"
#include "engine/ui/label.h"
#include "game/text/all_languages.h"

class ButtonUpgradesItem : public engine::Component {
    TRAMBOLT_COMPONENT(ButtonUpgradesItem)
public:
    int codeItem = 0;
    engine::ObjectRef progressBox;
    engine::ComponentRef<engine::Label> textCost, textNote, textCoin;
    engine::Color colorError{1, 0, 0, 1};
    engine::Color originColorNote{1, 1, 1, 1};  ///< taken from textNote at the first tick

    ButtonUpgradesItem();
    void Describe(engine::FieldVisitor& v) override;
    void OnFirstTick() override;

    void ButtonClick();
    /// Hides the bar and shows `text` on the note for one second.
    void ShowError(const AllLanguages::Entry& text);
    /// The bar again, the note hidden and cleared.
    void ReturnValueTotal();
};
