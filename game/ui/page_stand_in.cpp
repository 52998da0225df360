/*
 * Leaves its page as soon as it is started. The constructor exposes CallStart by name, the message
 * RunEnd::OpenPage sends to a page's camera; CallStart then tries ReturnToShop and falls back on
 * the main page's ResetGame.
 */
#include "game/ui/page_stand_in.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "game/state/modules.h"
#include "game/state/scene_util.h"
#include "game/ui/page_main_game.h"

namespace {

bool ReturnToShop() {
    engine::Object* shop = SceneUtil::PageCamera(Modules::containShopItem);
    // Checked before either page is switched, so a false return leaves both as they were for the
    // menu fallback.
    if (!SceneUtil::Answers(shop, "CallStart")) return false;
    SceneUtil::Show(Modules::containShopItem, true);
    SceneUtil::Show(Modules::containOpenBox, false);
    shop->SendMessage("CallStart");
    return true;
}

}  // namespace

// The walk starts at this object itself, and a null root matches nothing.
bool PageStandIn::IsUnder(const engine::ObjectRef& root) const {
    const engine::Object* top = root.get();
    for (const engine::Transform* t = &object().transform(); t; t = t->parent())
        if (&t->object() == top) return true;
    return false;
}

PageStandIn::PageStandIn() { Expose("CallStart", [this] { CallStart(); }); }

void PageStandIn::CallStart() {
    // A box bought in the shop goes back to the shop, as leaving the box page would.
    if (Modules::nextPageOpenBox == "ShopItems" && IsUnder(Modules::containOpenBox) && ReturnToShop()) return;
    engine::Log::Info("page " + object().Path() + " is not built yet: back to the menu");
    if (PageMainGame* page = PageMainGame::OnMainCamera()) page->ResetGame();
}
