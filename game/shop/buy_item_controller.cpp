/*
 * Writes one shop row's note from ShopItems::StockNote, which is asked again at each call, so a
 * changed stock or language shows after the next LoadDataNow.
 */
#include "game/shop/buy_item_controller.h"

#include "engine/scene/fields.h"
#include "game/shop/shop_items.h"
#include "game/ui/ui_text.h"

BuyItemController::BuyItemController() { Expose("LoadDataNow", [this] { LoadDataNow(); }); }

void BuyItemController::Describe(engine::FieldVisitor& v) {
    v.Field("codeItem", codeItem);
    v.Field("textTotal", textTotal);
}

void BuyItemController::LoadDataNow() {
    engine::Label* total = textTotal.get();
    if (!total) return;
    UiText::ApplyFontB(total);
    total->SetText(ShopItems::StockNote(codeItem));
}
