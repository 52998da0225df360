#pragma once
// UpgradesController: an upgrade row of the shop, for the power-up `codeItem` (shop_items.h).
// LoadDataNow shows the price of the next level on `textCost` and fills the level bar
// (`progressBox`) to level / Modules::maxLevelItem. At its first tick it does so and hides the
// row's note, which only shows messages.
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

class UpgradesController : public engine::Component {
    TRAMBOLT_COMPONENT(UpgradesController)
public:
    int codeItem = 0;
    engine::ComponentRef<engine::Image> progressBox;
    engine::ComponentRef<engine::Label> textCost, textNote;
    float maxCost = 256000;

    UpgradesController();
    void Describe(engine::FieldVisitor& v) override;
    void OnFirstTick() override;

    void LoadDataNow();
};
