/*
 * Shows an upgrade row's state from the level in Modules, without changing that level. Its cost
 * text is also what the buy button charges, so LoadDataNow has to run after each level change.
 */
#include "game/shop/upgrades_controller.h"

#include <algorithm>
#include <string>

#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "game/shop/shop_items.h"
#include "game/state/modules.h"

UpgradesController::UpgradesController() { Expose("LoadDataNow", [this] { LoadDataNow(); }); }

void UpgradesController::Describe(engine::FieldVisitor& v) {
    v.Field("codeItem", codeItem);
    v.Field("progressBox", progressBox);
    v.Field("textCost", textCost);
    v.Field("textNote", textNote);
    v.Field("maxCost", maxCost);
}

void UpgradesController::OnFirstTick() {
    LoadDataNow();
    if (engine::Label* note = textNote.get()) note->object().SetActive(false);
}

void UpgradesController::LoadDataNow() {
    const std::optional<ShopItems::Upgrade> upgrade = ShopItems::UpgradeOf(codeItem);
    // For an unknown code the label and the bar keep what they had.
    if (!upgrade) return;
    const int level = *upgrade->level;
    if (engine::Label* cost = textCost.get()) cost->SetText(std::to_string(ShopItems::UpgradePrice(level, maxCost)));
    if (engine::Image* bar = progressBox.get()) {
        // At least 1, so a maximum level of zero cannot cause a division by zero.
        const float top = static_cast<float>(std::max(1, Modules::maxLevelItem));
        // Level 3 of 6 fills half the bar; levels outside the range give an empty or a full one.
        bar->fillAmount = std::clamp(static_cast<float>(level) / top, 0.0f, 1.0f);
    }
}
