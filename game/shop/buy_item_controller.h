#pragma once
// BuyItemController: a single-use row of the shop. LoadDataNow (at the first tick, and when the
// page fills its captions) shows the stock of the row's item on `textTotal`, or that a mystery box
// opens at once.
#include "engine/scene/component.h"
#include "engine/ui/label.h"

class BuyItemController : public engine::Component {
    TRAMBOLT_COMPONENT(BuyItemController)
public:
    int codeItem = 0;
    engine::ComponentRef<engine::Label> textTotal;

    BuyItemController();
    void Describe(engine::FieldVisitor& v) override;
    void OnFirstTick() override { LoadDataNow(); }

    void LoadDataNow();
};
