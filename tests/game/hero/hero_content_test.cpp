// The hero model as content authors it: every clip kind has its clip, the references point into the
// copy, the bones are the clips' bone set, and a copy runs, jumps and lands on a floor.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/real_content_fixture.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/clip_loader.h"
#include "engine/content/content_library.h"
#include "engine/content/engine_components.h"
#include "engine/scene/assets.h"
#include "engine/scene/registry.h"
#include "game/game_components.h"
#include "game/game_content.h"
#include "tests/game/hero/hero_fixture.h"

namespace hero_test {
namespace {

class HeroContent : public test::RealContentFixture {
protected:
    void SetUp() override {
        RealContentFixture::SetUp();
        if (HasFatalFailure()) return;
        Object* tpl = content.FindTemplate("Hero001");
        ASSERT_NE(tpl, nullptr);
        heroObject = world.Instantiate(*tpl);
        hero = heroObject->GetComponent<HeroController>();
        ASSERT_NE(hero, nullptr);
    }

    Object* heroObject = nullptr;
    HeroController* hero = nullptr;
};

TEST_F(HeroContent, EveryClipKindHasItsClipAndTheModelHasTheClipsBones) {
    std::set<std::string> bones;
    for (int k = 1; k <= static_cast<int>(TypeAniRun::dieCatch); ++k) {
        const auto kind = static_cast<TypeAniRun>(k);
        const AnimationClip* clip = hero->ClipOf(kind);
        ASSERT_NE(clip, nullptr) << EnumNames<TypeAniRun>::names[k];
        for (const BoneTrack& track : clip->tracks) bones.insert(track.bone);
    }
    ASSERT_TRUE(hero->aniActionMenu);
    ASSERT_TRUE(hero->aniOhNoMenu);
    EXPECT_EQ(bones.size(), 12u);
    for (const std::string& bone : bones) EXPECT_NE(heroObject->FindDescendant(bone), nullptr) << bone;

    // The references point into the copy, not into the template.
    ASSERT_TRUE(hero->myCollider);
    EXPECT_TRUE(hero->myCollider->transform().IsChildOf(&heroObject->transform()));
    EXPECT_TRUE(hero->pointCheckRay->transform().IsChildOf(&heroObject->transform()));
    EXPECT_EQ(hero->aniHero.get(), heroObject->GetComponent<ClipPlayer>());
    EXPECT_EQ(heroObject->layer(), Layers::NameToLayer("KTZ-Hero"));
    EXPECT_EQ(hero->myCollider->layer(), heroObject->layer());
}

TEST_F(HeroContent, ACopyRunsJumpsAndLandsOnAFloor) {
    Object* floor = world.CreateObject("Floor");
    floor->SetLayer(Layers::NameToLayer("KTZ-Terrain"));
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({30, 1, 100});
    heroObject->transform().SetPosition({0, 0.3f, 0});
    Modules::statusGame = StatusGame::play;
    Modules::gameGuide = "NO";
    world.RunFirstTicks();
    EXPECT_FLOAT_EQ(hero->originScaleY, 1.95f);
    hero->ReStart();
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60);
    EXPECT_NEAR(heroObject->transform().position().y, 0, 1e-3);
    Object* leg = heroObject->FindDescendant("LegL");
    const Quat rest = leg->transform().localRotation();
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60);
    EXPECT_FALSE(leg->transform().localRotation() == rest);  // the run clip poses the legs

    hero->MoveUp(false);
    float top = 0;
    int frames = 0;
    for (; frames < 180 && !(hero->doneJumpHero && hero->statusHero == StatusHero::run); ++frames) {
        world.Frame(1.0f / 60);
        top = std::max(top, heroObject->transform().position().y);
    }
    EXPECT_NEAR(top, hero->jumpNormalHeight, 1e-3);
    // Rise, hang and fall take about as long as the jump clip (0.67 s) plus the landing.
    EXPECT_GT(frames * (1.0f / 60), 0.8f);
    EXPECT_LT(frames * (1.0f / 60), 1.3f);
    EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::runNormal);
}

}  // namespace
}  // namespace hero_test
