#pragma once
// The hero and hoverboard models the game offers, in the order of the chooser's rows. Kept across
// scene loads; when first ticked it hands both lists to the store, which is where the game reads them,
// and checks the saved choices against them.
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

    /// A saved codeHeroUse or codeSkisUse that the player does not own, or that no model of the
    /// store's lists has, goes back to "001" (owned from the first launch) with a warning, and is
    /// saved so.
    static void CheckCodesInUse();
};
