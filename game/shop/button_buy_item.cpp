/*
 * Turns a click into a purchase or a short refusal. ButtonClick reads the price, checks the coins
 * and hands over to BuyStock or BuyMysteryBox, which make their own checks before any coin is
 * taken. Refusals for too few coins or a full stock go through ShowMessage, whose delayed call to
 * ReturnValueTotal restores the note; a stock purchase calls that method directly to show the new
 * count.
 */
#include "game/shop/button_buy_item.h"

#include <string>

#include "engine/platform/settings_store.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "game/shop/shop_items.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/state/scene_util.h"
#include "game/ui/ui_text.h"

namespace {

constexpr float kMessageSeconds = 1.0f;

}  // namespace

ButtonBuyItem::ButtonBuyItem() {
    Expose("ButtonClick", [this] { ButtonClick(); });
    Expose("ReturnValueTotal", [this] { ReturnValueTotal(); });
}

void ButtonBuyItem::Describe(engine::FieldVisitor& v) {
    v.Field("codeItem", codeItem);
    v.Field("textCost", textCost);
    v.Field("textNote", textNote);
    v.Field("textCoin", textCoin);
    v.Field("colorNotCoin", colorNotCoin);
    v.Field("originColorNote", originColorNote);
}

void ButtonBuyItem::OnFirstTick() {
    // Taken before any message is shown through this button, because ShowMessage overwrites the
    // label's colour and ReturnValueTotal needs the first one back.
    if (engine::Label* note = textNote.get()) originColorNote = note->color;
}

void ButtonBuyItem::ButtonClick() {
    UiText::ApplyFontB(textNote.get());
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    const std::optional<int> price = ShopItems::PriceOn(textCost.get());
    // Without a price there is nothing to charge, so the click ends with the coins untouched.
    if (!price) return;
    // Having exactly the price is enough: 500 coins buy an item that costs 500.
    if (Modules::totalCoin < *price) {
        ShowMessage(AllLanguages::shopNotEnough);
        return;
    }
    if (codeItem == ShopItems::kMysteryBox) BuyMysteryBox(*price);
    else BuyStock(*price);
}

void ButtonBuyItem::BuyStock(int price) {
    const std::optional<ShopItems::StockItem> item = ShopItems::StockOf(codeItem);
    if (!item) return;
    // Checked before the coins are taken. With a limit of 3, a stock of 2 can still grow to 3, and
    // the next click is refused.
    if (*item->stock >= item->limit) {
        ShowMessage(AllLanguages::shopMaxNumber);
        return;
    }
    {
        // The coins and the item reach the disk in one write: a stop in between loses neither.
        engine::SettingsStore::SaveGroup saveOnce(SaveLoadData::Store());
        *item->stock += 1;
        Modules::totalCoin -= price;
        Modules::SaveCoin();
        item->save();
    }
    SceneUtil::SetLabel(textCoin.get(), std::to_string(Modules::totalCoin));
    // An earlier refusal may still have its delayed call waiting; it is dropped because the note
    // is refreshed right now.
    CancelInvoke("ReturnValueTotal");
    ReturnValueTotal();
}

void ButtonBuyItem::BuyMysteryBox(int price) {
    // Coins go only for a box that can be opened.
    engine::Object* boxPage = SceneUtil::PageCamera(Modules::containOpenBox);
    // This must name the same message that is sent at the end of the method, since that message is
    // what starts the box page.
    if (!SceneUtil::Answers(boxPage, "CallStart")) return;
    {
        engine::SettingsStore::SaveGroup saveOnce(SaveLoadData::Store());
        Modules::totalCoin -= price;
        Modules::SaveCoin();
    }
    SceneUtil::SetLabel(textCoin.get(), std::to_string(Modules::totalCoin));
    // Set before CallStart is sent, so the box page can already find its way back when it starts.
    Modules::nextPageOpenBox = "ShopItems";
    SceneUtil::Show(Modules::containOpenBox, true);
    SceneUtil::Show(Modules::containShopItem, false);
    boxPage->SendMessage("CallStart");
}

void ButtonBuyItem::ShowMessage(const AllLanguages::Entry& text) {
    if (engine::Label* note = textNote.get()) {
        note->SetText(Modules::Text(text));
        note->color = colorNotCoin;
    }
    // A new message gets its full second.
    CancelInvoke("ReturnValueTotal");
    Invoke("ReturnValueTotal", kMessageSeconds);
}

void ButtonBuyItem::ReturnValueTotal() {
    if (engine::Label* note = textNote.get()) {
        note->SetText(ShopItems::StockNote(codeItem));
        note->color = originColorNote;
    }
}
