// Worn models on a small hero: the row of the hero's body picks the bone and the placement, the
// row's scale applies only when asked, and every missing piece attaches nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "game/state/item_add_hero.h"
#include "game/state/modules.h"

namespace {

using engine::Object;
using engine::Vec3;

// Compares each axis within a tolerance, since angles read back from a rotation need not be
// bit-exact.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class WornModels : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ComponentRegistry::Global().Register<ItemAddHero>();  // copies are made through the registry
        hero = world.CreateObject("Hero");
        // The hero and the bones stand away from the origin, so a copy placed in world space
        // instead of relative to its bone would miss the expected local position.
        hero->transform().SetPosition({2, 0, 5});
        Object* hips = world.CreateObject("Hips", &hero->transform());
        hips->transform().SetLocalPosition({0, 1, 0});
        // HandR hangs below ArmR, three levels under the hero, so the bone has to be searched for
        // through the whole hierarchy and not just among direct children.
        hand = world.CreateObject("HandR", &world.CreateObject("ArmR", &hips->transform())->transform());
        hand->transform().SetLocalPosition({0.3f, -0.4f, 0});
        foot = world.CreateObject("FootL", &hips->transform());

        model = world.CreateObject("Model");
        // The model is an inactive template; the copy has to be switched on separately, which the
        // first test checks.
        model->SetActive(false);
        model->transform().SetLocalScale({1, 1, 1});
        // The rows sit on the model itself, so each test fills them through this pointer before
        // asking for a copy.
        rows = model->AddComponent<ItemAddHero>();
    }

    engine::World world;
    Object* hero = nullptr;
    Object* hand = nullptr;
    Object* foot = nullptr;
    Object* model = nullptr;
    ItemAddHero* rows = nullptr;
};

TEST_F(WornModels, TheFirstRowOfTheBodyPlacesTheCopyOnItsBone) {
    // A row holds the body, the bone's name, then local position, Euler angles and scale. The N02
    // row comes first and N01 appears twice, so neither taking row 0 nor taking the last match
    // would pass.
    rows->setupItem = {{"N02", "FootL", {0, 0, 0}, {0, 0, 0}, {5, 5, 5}},
                       {"N01", "HandR", {0.1f, 0.2f, 0.3f}, {0, 90, 0}, {1, 2, 3}},
                       {"N01", "FootL", {0, 0, 0}, {0, 0, 0}, {7, 7, 7}}};
    // N01 matches the second and third rows; the second wins, giving HandR and scale 1,2,3 rather
    // than FootL and 7,7,7.
    Object* copy = Modules::SetModelUseItem(&hero->transform(), "N01", model, "Magnet", true);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, model);
    EXPECT_EQ(copy->name(), "Magnet");
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->transform().parent(), &hand->transform());
    ExpectNear(copy->transform().localPosition(), {0.1f, 0.2f, 0.3f});
    ExpectNear(copy->transform().localEulerAngles(), {0, 90, 0});
    ExpectNear(copy->transform().localScale(), {1, 2, 3});

    // Without scaling the copy keeps the model's own scale.
    Object* plain = Modules::SetModelUseItem(&hero->transform(), "N01", model, "Magnet2", false);
    ASSERT_NE(plain, nullptr);
    ExpectNear(plain->transform().localScale(), {1, 1, 1});

    // The other body's row, on its own bone; the model's own scale is multiplied, not replaced.
    model->transform().SetLocalScale({2, 1, 0.5f});
    // The row's 5,5,5 times the model's 2,1,0.5 gives 10,5,2.5. The first copy couldn't show this,
    // because a model scale of 1 makes multiplying and replacing look the same.
    Object* shoe = Modules::SetModelUseItem(&hero->transform(), "N02", model, "ShoeLeft", true);
    ASSERT_NE(shoe, nullptr);
    EXPECT_EQ(shoe->transform().parent(), &foot->transform());
    ExpectNear(shoe->transform().localScale(), {10, 5, 2.5f});
}

TEST_F(WornModels, NothingIsAttachedWithoutModelRowsRowOrBone) {
    Object* bare = world.CreateObject("Bare");
    // The single row names a bone the hero lacks, so N01 gets as far as the bone search while N03
    // already stops at the row search.
    rows->setupItem = {{"N01", "Missing", {}, {}, {1, 1, 1}}};
    struct Case {
        const char* what;
        Object* item;
        const char* body;
    } cases[] = {
        {"no model", nullptr, "N01"},
        {"a model without ItemAddHero", bare, "N01"},
        {"no row for the body", model, "N03"},
        {"the bone is missing", model, "N01"},
    };
    // Counted after "Bare" exists and before the calls. A copy made first and then abandoned for
    // lack of a bone would not be found under the hero, but it would raise this count.
    const size_t before = world.ObjectCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Modules::SetModelUseItem(&hero->transform(), c.body, c.item, "Skis", true), nullptr);
        EXPECT_EQ(Modules::GetChildObject(hero, "Skis"), nullptr);
    }
    EXPECT_EQ(world.ObjectCount(), before);
    // A null hero is also answered with null, even though the model and its rows are present.
    EXPECT_EQ(Modules::SetModelUseItem(nullptr, "N01", model, "Skis", true), nullptr);
}

TEST_F(WornModels, ACopyIsHiddenAndRemovedByItsName) {
    rows->setupItem = {{"N01", "HandR", {}, {}, {1, 1, 1}}};
    Object* first = Modules::SetModelUseItem(&hero->transform(), "N01", model, "Magnet", true);
    // Using the same name again neither replaces nor reuses the first copy, so a caller that wants
    // just one must remove the old one first.
    Object* second = Modules::SetModelUseItem(&hero->transform(), "N01", model, "Magnet", true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(hand->transform().childCount(), 2u);  // an earlier copy of the name stays

    // With two copies of one name, the earlier one is found, hidden and returned; the later one
    // stays visible.
    EXPECT_EQ(Modules::HideModelUseItem(&hero->transform(), "Magnet"), first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    // An unknown name gives null and not an error.
    EXPECT_EQ(Modules::HideModelUseItem(&hero->transform(), "Rocket"), nullptr);

    // The first copy is inactive by now and is still the one removed, so the search by name must
    // include hidden objects. One call takes away one copy.
    Modules::RemoveModelUseItem(&hero->transform(), "Magnet");
    // The lookup comes straight after the removal with no frame in between, so a removed copy must
    // stop being found at once.
    EXPECT_EQ(Modules::GetChildObject(hero, "Magnet"), second);
    Modules::RemoveModelUseItem(&hero->transform(), "Magnet");
    EXPECT_EQ(Modules::GetChildObject(hero, "Magnet"), nullptr);
    Modules::RemoveModelUseItem(&hero->transform(), "Magnet");  // nothing left: nothing happens
    EXPECT_EQ(hand->transform().childCount(), 0u);
}

}  // namespace
