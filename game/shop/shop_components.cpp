/*
 * Makes the shop's components known to the registry it is given, by type; a component added to the
 * shop needs both its include and its own Register line here.
 */
#include "game/shop/shop_components.h"

#include "engine/scene/registry.h"
#include "game/shop/button_buy_item.h"
#include "game/shop/button_down_item.h"
#include "game/shop/button_upgrades_item.h"
#include "game/shop/buy_item_controller.h"
#include "game/shop/page_shop_items.h"
#include "game/shop/row_stack.h"
#include "game/shop/upgrades_controller.h"

void RegisterShopComponents(engine::ComponentRegistry& registry) {
    registry.Register<PageShopItems>();
    registry.Register<ButtonBuyItem>();
    registry.Register<BuyItemController>();
    registry.Register<ButtonUpgradesItem>();
    registry.Register<UpgradesController>();
    registry.Register<ButtonDownItem>();
    registry.Register<RowStack>();
}
