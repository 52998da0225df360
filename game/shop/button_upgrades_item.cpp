/*
 * Turns a click on an upgrade row's button into a purchase or a short refusal. The price is not
 * worked out here but read back from the text that UpgradesController wrote on the cost label, so
 * the player pays what the row shows. The level is changed through the pointer that
 * ShopItems::UpgradeOf returns, the coins directly in Modules, and the row is then asked to show
 * the next price. Refusals go through ShowError, which schedules ReturnValueTotal to undo it.
 */
#include "game/shop/button_upgrades_item.h"

#include <string>

#include "engine/platform/settings_store.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "game/shop/shop_items.h"
#include "game/shop/upgrades_controller.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/state/scene_util.h"
#include "game/ui/ui_text.h"

namespace {

constexpr float kMessageSeconds = 1.0f;

// The button must sit exactly two levels below the row object. A missing parent or grandparent, or
// a grandparent without the controller, gives null.
UpgradesController* RowOf(engine::Object& button) {
    engine::Transform* parent = button.transform().parent();
    engine::Transform* row = parent ? parent->parent() : nullptr;
    return row ? row->object().GetComponent<UpgradesController>() : nullptr;
}

}  // namespace

ButtonUpgradesItem::ButtonUpgradesItem() {
    Expose("ButtonClick", [this] { ButtonClick(); });
    // ShowError uses this same string to schedule and cancel the call, so the two must stay alike.
    Expose("ReturnValueTotal", [this] { ReturnValueTotal(); });
}

void ButtonUpgradesItem::Describe(engine::FieldVisitor& v) {
    v.Field("codeItem", codeItem);
    v.Field("progressBox", progressBox);
    v.Field("textCost", textCost);
    v.Field("textNote", textNote);
    v.Field("textCoin", textCoin);
    v.Field("colorError", colorError);
    v.Field("originColorNote", originColorNote);
}

void ButtonUpgradesItem::OnFirstTick() {
    // Read before any ShowError can paint the note, otherwise the error colour would be remembered
    // as the normal one.
    if (engine::Label* note = textNote.get()) originColorNote = note->color;
}

void ButtonUpgradesItem::ButtonClick() {
    UiText::ApplyFontB(textNote.get());
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    const std::optional<ShopItems::Upgrade> upgrade = ShopItems::UpgradeOf(codeItem);
    const std::optional<int> price = ShopItems::PriceOn(textCost.get());
    // An unknown code or an unreadable price ends the click before anything changes.
    if (!upgrade || !price) return;
    // Exactly enough is enough: 500 coins against a price of 500 buys the level and leaves 0.
    if (Modules::totalCoin < *price) {
        ShowError(AllLanguages::shopNotEnough);
        return;
    }
    if (*upgrade->level >= Modules::maxLevelItem) {
        ShowError(AllLanguages::shopMaxLevel);
        return;
    }
    {
        // The coins and the level reach the disk in one write.
        engine::SettingsStore::SaveGroup saveOnce(SaveLoadData::Store());
        *upgrade->level += 1;
        Modules::totalCoin -= *price;
        Modules::SaveCoin();
        upgrade->save();
    }
    SceneUtil::SetLabel(textCoin.get(), std::to_string(Modules::totalCoin));
    // Comes after the level has risen, because the row derives both price and bar from it: going
    // from level 0 to 1 turns 500 into 1000, if the row's cap allows it.
    if (UpgradesController* row = RowOf(object())) row->LoadDataNow();
}

void ButtonUpgradesItem::ShowError(const AllLanguages::Entry& text) {
    SceneUtil::Show(progressBox, false);
    if (engine::Label* note = textNote.get()) {
        note->object().SetActive(true);
        note->SetText(Modules::Text(text));
        note->color = colorError;
    }
    // Drops the restore still pending from an earlier message, so each message gets its full
    // second: refusals at 0.0 s and 0.6 s bring the bar back at 1.6 s, not at 1.0 s.
    CancelInvoke("ReturnValueTotal");
    Invoke("ReturnValueTotal", kMessageSeconds);
}

void ButtonUpgradesItem::ReturnValueTotal() {
    SceneUtil::Show(progressBox, true);
    if (engine::Label* note = textNote.get()) {
        note->object().SetActive(false);
        note->SetText("");
        note->color = originColorNote;
    }
}
