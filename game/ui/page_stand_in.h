#pragma once
// PageStandIn: stands in, on a page root's "MainCamera", for a page the game does not have yet (the
// mystery-box page, the achievement page). Starting it (CallStart) returns to the menu at once, as
// leaving that page would; the box page, opened for a box bought in the shop
// (Modules::nextPageOpenBox "ShopItems"), returns to the shop instead.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

class PageStandIn final : public engine::Component {
    TRAMBOLT_COMPONENT(PageStandIn)
public:
    PageStandIn();
    void CallStart();

private:
    bool IsUnder(const engine::ObjectRef& root) const;
};
