#pragma once
// PageStandIn: stands in, on a page root's "MainCamera", for a page the game does not have yet (the
// mystery-box page, the achievement page). Starting it (CallStart) returns to the menu at once, as
// leaving that page would.
#include "engine/scene/component.h"

class PageStandIn final : public engine::Component {
    TRAMBOLT_COMPONENT(PageStandIn)
public:
    PageStandIn();
    void CallStart();
};
