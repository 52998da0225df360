#pragma once
// The data of one reward object of the mystery box: the range its amount is drawn from. `codeItem`
// and `indexInfo` are carried for the content's own bookkeeping.
#include "engine/core/math.h"
#include "engine/scene/component.h"

class ItemBonusInformation : public engine::Component {
    TRAMBOLT_COMPONENT(ItemBonusInformation)
public:
    int codeItem = 0;
    int indexInfo = 0;
    engine::Vec2 valueItem{0, 0};  ///< range the reward amount is drawn from

    void Describe(engine::FieldVisitor& v) override {
        v.Field("codeItem", codeItem);
        v.Field("indexInfo", indexInfo);
        v.Field("valueItem", valueItem);
    }
};
