#pragma once
// A small run scene for the hero: a world with physics, a floor (top at y 0) with scenery walls beyond
// the outer lanes (inner faces at x -9 and 9), and a hero built as its content builds it (body, collision
// box, ray point, clip player with one clip per kind). The store is reset, a run is in play with the
// guide off and the chaser far, and frames are stepped at 60 per second.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "tests/support/game_statics.h"
#include "tests/support/text_table.h"
#include "engine/anim/clip_player.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "game/hero/hero_controller.h"
#include "game/state/item_add_hero.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"

namespace hero_test {

using namespace engine;

class HeroFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        test::LoadTextTable();
        test::ResetGameStatics(store);
        Random::Global().Seed(11);
        Layers::Define(8, "KTZ-Terrain");
        Layers::Define(9, "KTZ-Barrier");
        Layers::Define(10, "KTZ-Hero");
        world.AddSystem(std::make_unique<PhysicsWorld>());
        physics = world.GetSystem<PhysicsWorld>();

        floor = Box("Floor", {0, -0.5f, 0}, {30, 1, 400}, "KTZ-Terrain");
        Box("WallLeft", {-10, 5, 0}, {2, 10, 400}, "Default");
        Box("WallRight", {10, 5, 0}, {2, 10, 400}, "Default");
        BuildHero();

        Modules::statusGame = StatusGame::play;
        Modules::gameGuide = "NO";
        Modules::distanceEnemy = 2;
        world.RunFirstTicks();
        hero->ReStart();
        Frames(30);  // standing on the floor
    }
    void TearDown() override { test::ReleaseGameStatics(); }

    Object* Box(const std::string& name, Vec3 center, Vec3 size, std::string_view layer) {
        Object* o = world.CreateObject(name);
        o->SetLayer(Layers::NameToLayer(layer));
        o->transform().SetPosition(center);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }

    AnimationClip& MakeClip(const std::string& name, float length, bool loop = false) {
        clips.push_back(AnimationClip{name, length, loop, {}, {}});
        return clips.back();
    }
    HeroController::Clip Clip(const std::string& name, float length, bool loop = false) {
        HeroController::Clip ref;
        ref.Set(name, &MakeClip(name, length, loop));
        return ref;
    }

    void BuildHero() {
        heroObject = world.CreateObject("Hero");
        heroObject->SetLayer(Layers::NameToLayer("KTZ-Hero"));
        heroObject->transform().SetPosition({0, 0.3f, 0});
        heroObject->AddComponent<Rigidbody>()->interpolate = true;
        box = world.CreateObject("Collider", &heroObject->transform());
        box->SetLayer(heroObject->layer());
        box->transform().SetLocalPosition({0, 0.9f, 0});
        box->transform().SetLocalScale({0.8f, 1.8f, 0.8f});
        box->AddComponent<BoxCollider>();
        Object* point = world.CreateObject("PointCheckRay", &heroObject->transform());
        point->transform().SetLocalPosition({0, 0.5f, 0});
        player = heroObject->AddComponent<ClipPlayer>();
        hero = heroObject->AddComponent<HeroController>();
        hero->aniHero = player;
        hero->myCollider = ObjectRef(box);
        hero->pointCheckRay = ObjectRef(point);
        hero->speedMoveLeftRight = 10;
        hero->speedMoveBack = 10;
        hero->speedJumpNormal = 7;
        hero->speedJumpPower = 8;

        hero->aniIdleMenu = Clip("idleMenu", 2, true);
        const char* runs[] = {"runNormal", "runMagnet", "runSkis", "runSkisMagnet", "runRocket",
                              "runRocketMagnet", "runCable", "runCableMagnet", "runJumper"};
        HeroController::Clip* runFields[] = {&hero->aniRunNormal, &hero->aniRunMagnet, &hero->aniRunSkis,
                                             &hero->aniRunSkisMagnet, &hero->aniRunRocket,
                                             &hero->aniRunRocketMagnet, &hero->aniRunCable,
                                             &hero->aniRunCableMagnet, &hero->aniRunJumper};
        for (size_t i = 0; i < std::size(runs); ++i) *runFields[i] = Clip(runs[i], 1, true);
        hero->aniJumpNormal = {Clip("jumpNormal", 3.5f)};
        hero->aniJumpPower = {Clip("jumpPower", 3, true)};
        hero->aniJumpSkis = {Clip("jumpSkis", 3.5f)};
        hero->aniFallNormal = Clip("fallNormal", 1.5f);
        hero->aniFallSkis = Clip("fallSkis", 1.5f);
        hero->aniLeftNormal = Clip("leftNormal", 1);
        hero->aniRightNormal = Clip("rightNormal", 1);
        hero->aniLeftSkis = Clip("leftSkis", 1);
        hero->aniRightSkis = Clip("rightSkis", 1);
        hero->aniDownNormal = {Clip("downNormal", 2.4f)};
        hero->aniDownSkis = {Clip("downSkis", 2.4f)};
        hero->aniSideLeft = Clip("sideLeft", 3);
        hero->aniSideRight = Clip("sideRight", 3);
        hero->aniCallSkis = Clip("callSkis", 1.5f);
        hero->aniDieFront = Clip("dieFront", 3);
        hero->aniDieBack = Clip("dieBack", 3);
        hero->aniDieBackScene = Clip("dieBackScene", 3.6f);
        hero->aniDieCatch = Clip("dieCatch", 3);
    }

    /// Makes `model` wearable by the fixture's hero: an ItemAddHero row for its body on `bone`, made
    /// under the hero when it has none. Returns the bone.
    Object* Wearable(Object* model, const std::string& bone = "N01") {
        Object* at = heroObject->FindDescendant(bone);
        if (!at) at = world.CreateObject(bone, &heroObject->transform());
        model->AddComponent<ItemAddHero>()->setupItem.emplace_back(hero->codeBody, bone, Vec3{}, Vec3{}, Vec3{1, 1, 1});
        return at;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    /// Steps frames until `done` holds (true) or `seconds` of game time have passed (false).
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            world.Frame(kFrame);
        }
        return done();
    }
    Vec3 Position() const { return heroObject->transform().position(); }
    /// Puts the hero in a lane, standing, as a landing there would.
    void StandInLane(int lane) {
        hero->SetLaneFollowItem(static_cast<float>(lane * 5));
        Frames(10);
    }
    bool Idle() const { return hero->doneMoveLeftRight && hero->doneJumpHero && hero->doneBackHero && !hero->isDown; }

    SettingsStore store;
    std::deque<AnimationClip> clips;  // stable addresses; they outlive the world's players
    World world;
    PhysicsWorld* physics = nullptr;
    Object* floor = nullptr;
    Object* heroObject = nullptr;
    Object* box = nullptr;
    ClipPlayer* player = nullptr;
    HeroController* hero = nullptr;
};

}  // namespace hero_test
