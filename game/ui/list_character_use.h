#pragma once
// The hero and hoverboard models the game offers, in the order of the chooser's rows. Kept across
// scene loads; when first ticked it hands both lists to the store, which is where the game reads them.
#include <vector>

#include "engine/scene/component.h"

class ListCharacterUse : public engine::Component {
    TRAMBOLT_COMPONENT(ListCharacterUse)
public:
    std::vector<engine::ObjectRef> listHeroUse;
    std::vector<engine::ObjectRef> listSkisUse;

    void Describe(engine::FieldVisitor& v) override {
        v.Field("listHeroUse", listHeroUse);
        v.Field("listSkisUse", listSkisUse);
    }
    void OnFirstTick() override;
};
