/*
 * Plays small hand-made clips on a small figure and checks the poses, play states and events that
 * result. Most tests move time with Advance on the player itself, so each expected angle follows
 * from the key values and the time given; the frame test and the content test go through the
 * world's clock instead. A player poses the descendants of its own object, found by name, and
 * keeps a state with time, speed, weight and wrap mode for each clip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/anim_components.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/clip_player.h"
#include "engine/content/content_library.h"
#include "engine/scene/assets.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Degrees between two rotations.
float AngleBetween(Quat a, Quat b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // Rounding can push the dot product of two equal rotations slightly above 1, where acos would
    // return NaN.
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

// A track lists its bone, then position, rotation and scale keys, each key a time and a value. The
// clips in this file leave the lists they don't use as empty braces.
AnimationClip MakeClip(std::string name, float length, bool loop, std::vector<BoneTrack> tracks,
                       std::vector<ClipEvent> events = {}) {
    AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    c.loop = loop;
    c.tracks = std::move(tracks);
    c.events = std::move(events);
    return c;
}

// Counts the messages its object receives; can destroy its object on one of them.
class Listener : public Component {
    TRAMBOLT_COMPONENT(Listener)
public:
    std::map<std::string, int> counts;
    std::string destroyOn;
    Listener() {
        for (const char* name : {"Start", "Mid", "End"})
            Expose(name, [this, name] {
                // The message is counted before the object may be destroyed, so the destroying
                // message itself still shows in the counts.
                ++counts[name];
                if (destroyOn == name) world().Destroy(&object());
            });
    }
};

// A figure: Figure (player) -> Hips -> LegL, and Figure -> ArmR. LegL starts bent a little, its rest.
class ClipPlayerTest : public ::testing::Test {
protected:
    // swing turns the leg from 0 to 40 degrees in 1 s and lifts the hips from 1 to 2 in the first
    // half. wave scales the arm and loops. beat has no tracks, only events at its start, middle
    // and very end.
    ClipPlayerTest()
        : swing(MakeClip("swing", 1.0f, false,
                         {{"LegL", {}, {{0, {0, 0, 0}}, {1, {40, 0, 0}}}, {}},
                          {"Hips", {{0, {0, 1, 0}}, {0.5f, {0, 2, 0}}}, {}, {}}})),
          wave(MakeClip("wave", 0.5f, true, {{"ArmR", {}, {}, {{0, {1, 1, 1}}, {0.5f, {2, 2, 2}}}}})),
          beat(MakeClip("beat", 1.0f, true, {}, {{0, "Start"}, {0.5f, "Mid"}, {1.0f, "End"}})) {
        figure = world.CreateObject("Figure");
        hips = world.CreateObject("Hips", &figure->transform());
        leg = world.CreateObject("LegL", &hips->transform());
        arm = world.CreateObject("ArmR", &figure->transform());
        // The bend is set before the player exists, so it is in place whenever the player takes
        // the rest pose. It differs from every swing key, which lets a test tell the rest from the
        // clip's first pose.
        leg->transform().SetLocalEulerAngles({10, 0, 0});
        // This runs for every test against the one global registry, so registering the same types
        // again must be harmless.
        RegisterAnimComponents(ComponentRegistry::Global());
        player = figure->AddComponent<ClipPlayer>();
        for (const AnimationClip* c : {&swing, &wave, &beat}) player->AddClip(*c);
    }

    // The result has no sign: a leg at -40 degrees reads as 40.
    float LegAngle() const { return AngleBetween(leg->transform().localRotation(), Quat::Identity()); }

    // The clips are declared before the world, so they are destroyed after it and outlast the
    // player inside.
    AnimationClip swing, wave, beat;
    World world;
    Object *figure, *hips, *leg, *arm;
    ClipPlayer* player;
};

TEST_F(ClipPlayerTest, SamplesLinearlyBetweenKeysAndHoldsTheEnds) {
    struct Case {
        // At 0.25 s the leg is a quarter of the way to 40, so 10, and the hips are half-way to
        // their key at 0.5 s, so 1.5. After that key the hips stay at 2 while the leg goes on.
        float time, legX, hipsY;
    } cases[] = {{0, 0, 1}, {0.25f, 10, 1.5f}, {0.5f, 20, 2}, {0.75f, 30, 2}, {1.0f, 40, 2}};
    for (const Case& c : cases) {
        // Playing again starts from zero, so each case's time counts from the clip's start and not
        // from the case before.
        player->Play("swing");
        player->Advance(c.time);
        EXPECT_LT(AngleBetween(leg->transform().localRotation(), Quat::Euler({c.legX, 0, 0})), 0.01f) << c.time;
        EXPECT_NEAR(hips->transform().localPosition().y, c.hipsY, 1e-5f) << c.time;
    }
    // Scale keys: the looping wave grows the arm from 1 to 2.
    player->Play("wave");
    // 0.125 s is a quarter of the 0.5 s clip, so the scale is 1.25.
    player->Advance(0.125f);
    EXPECT_NEAR(arm->transform().localScale().x, 1.25f, 1e-5f);
}

TEST_F(ClipPlayerTest, LoopWrapsWhileOnceStopsOnItsLastPose) {
    // The wrap mode of the player's state wins over the clip's own loop flag, which is false for
    // swing.
    player->State("swing")->wrapMode = WrapMode::loop;
    player->Play("swing");
    player->Advance(1.5f);
    EXPECT_TRUE(player->IsPlaying("swing"));
    // 1.5 s wraps once round the 1 s clip and leaves 0.5 s, where the leg is at 20 degrees.
    EXPECT_NEAR(player->State("swing")->time, 0.5f, 1e-5f);
    EXPECT_NEAR(LegAngle(), 20, 0.01f);

    player->State("swing")->wrapMode = WrapMode::once;
    player->Play("swing");
    // Running past the end stops the clip but holds its time at 1.0 instead of 1.25, so the last
    // pose is applied exactly.
    player->Advance(1.25f);
    EXPECT_FALSE(player->IsPlaying("swing"));
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(player->State("swing")->normalizedTime(), 1.0f);
    EXPECT_NEAR(LegAngle(), 40, 0.01f);
    player->Advance(0.5f);  // nothing plays: the last pose stays
    EXPECT_NEAR(LegAngle(), 40, 0.01f);
    EXPECT_FLOAT_EQ(player->Length("swing"), 1.0f);
    EXPECT_FLOAT_EQ(player->Length("missing"), 0.0f);
}

TEST_F(ClipPlayerTest, PlayStopsTheOthersAndRestartsFromZero) {
    player->Play("swing");
    player->Play("wave");
    player->Advance(0.3f);
    EXPECT_FALSE(player->IsPlaying("swing"));
    EXPECT_TRUE(player->IsPlaying("wave"));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FLOAT_EQ(player->State("swing")->time, 0.0f);

    // The leg is animated by a clip of this player but not by the one playing: it is at its rest.
    EXPECT_NEAR(LegAngle(), 10, 0.01f);

    // An unknown name is refused before anything is stopped, so wave goes on.
    EXPECT_FALSE(player->Play("missing"));
    EXPECT_TRUE(player->IsPlaying("wave"));

    player->Play("wave");
    // wave stood at 0.3 s, so playing a clip that already plays restarts it.
    EXPECT_FLOAT_EQ(player->State("wave")->time, 0.0f);
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->IsPlaying("missing"));
}

TEST_F(ClipPlayerTest, CrossFadeBlendsThenStopsTheOldClip) {
    // With a single key the clip holds the leg at -40 degrees at every time, so only the blend
    // weights can move it.
    AnimationClip lift = MakeClip("lift", 1.0f, true, {{"LegL", {}, {{0, {-40, 0, 0}}}, {}}});
    player->Play(lift);  // a clip the player did not have is added
    player->Advance(0.1f);
    player->State("swing")->speed = 0;  // hold swing at 0 degrees
    ASSERT_TRUE(player->CrossFade("swing", 0.4f));
    player->Advance(0.2f);  // half-way: -40 and 0 blended half and half
    // The blend is -20 degrees, which LegAngle reports as 20.
    EXPECT_NEAR(LegAngle(), 20, 0.05f);
    EXPECT_TRUE(player->IsPlaying("lift"));
    // The two steps add up to the 0.4 s fade: the old clip's weight is used up and it stops.
    player->Advance(0.2f);
    EXPECT_FALSE(player->IsPlaying("lift"));
    EXPECT_FLOAT_EQ(player->State("swing")->weight, 1.0f);
    EXPECT_NEAR(LegAngle(), 0, 0.01f);
}

TEST_F(ClipPlayerTest, EventsFireOncePerPass) {
    auto* listener = figure->AddComponent<Listener>();
    using Counts = std::map<std::string, int>;

    player->Play("beat");
    for (int i = 0; i < 8; ++i) player->Advance(0.25f);  // two passes, the third just begun
    // Over 2.0 s, Start falls at 0, 1 and 2, Mid at 0.5 and 1.5, and End at 1 and 2. An event at
    // the clip's full length fires as the pass ends, just before the next pass sends Start.
    EXPECT_EQ(listener->counts, (Counts{{"Start", 3}, {"Mid", 2}, {"End", 2}}));

    listener->counts.clear();
    player->Play("beat");
    player->Advance(2.5f);  // one long frame: the same passes, each event once per pass
    // 2.5 s also reaches the third Mid, exactly on its time, so an event at the end of the step is
    // included.
    EXPECT_EQ(listener->counts, (Counts{{"Start", 3}, {"Mid", 3}, {"End", 2}}));

    listener->counts.clear();
    player->State("beat")->wrapMode = WrapMode::once;
    player->Play("beat");
    for (int i = 0; i < 10; ++i) player->Advance(0.25f);
    EXPECT_EQ(listener->counts, (Counts{{"Start", 1}, {"Mid", 1}, {"End", 1}}));

    listener->counts.clear();
    // Time stays at 0, and the event there must fire on the first step only, not on every step
    // that finds the clip at 0.
    player->State("beat")->speed = 0;
    player->Play("beat");
    for (int i = 0; i < 3; ++i) player->Advance(0.25f);
    EXPECT_EQ(listener->counts, (Counts{{"Start", 1}}));
}

TEST_F(ClipPlayerTest, AnEventThatDestroysTheObjectEndsTheSending) {
    auto* listener = figure->AddComponent<Listener>();
    listener->destroyOn = "Mid";
    player->Play("beat");
    player->Advance(1.0f);  // Start, Mid (destroys), End is not sent
    // Destroying marks the object and leaves its memory until the next frame, so the figure and
    // its listener can still be read here.
    EXPECT_TRUE(figure->isDestroyed());
    EXPECT_EQ(listener->counts.count("End"), 0u);
    world.Frame(0.02f);  // frees the object; nothing may touch it afterwards
}

TEST_F(ClipPlayerTest, FrameTimeDrivesItWithOrWithoutTheSystemAndTimeScaleZeroFreezes) {
    // The same numbers must come out whether the player updates itself or the system does it. If
    // both did, the times would be double.
    for (bool withSystem : {false, true}) {
        World w;
        if (withSystem) w.AddSystem(std::make_unique<AnimationSystem>());
        Object* root = w.CreateObject("Figure");
        w.CreateObject("LegL", &root->transform());
        auto* scaled = root->AddComponent<ClipPlayer>();
        Object* root2 = w.CreateObject("Menu");
        w.CreateObject("LegL", &root2->transform());
        auto* unscaled = root2->AddComponent<ClipPlayer>();
        unscaled->unscaled = true;
        for (ClipPlayer* p : {scaled, unscaled}) {
            // At speed 2 a frame of 0.1 s moves the clip 0.2 s.
            p->AddClip(swing).speed = 2;
            p->Play("swing");
        }
        if (withSystem) {
            EXPECT_EQ(w.GetSystem<AnimationSystem>()->PlayerCount(), 2u);
        }
        w.Frame(0.1f);
        EXPECT_NEAR(scaled->State("swing")->time, 0.2f, 1e-5f) << withSystem;

        w.clock().timeScale = 0;
        w.Frame(0.1f);
        EXPECT_NEAR(scaled->State("swing")->time, 0.2f, 1e-5f) << withSystem;
        // Only the unscaled player used the second frame: 0.2 + 0.1 * 2 = 0.4.
        EXPECT_NEAR(unscaled->State("swing")->time, 0.4f, 1e-5f) << withSystem;

        // A disabled player stands still and leaves the system.
        w.clock().timeScale = 1;
        unscaled->SetEnabled(false);
        w.Frame(0.1f);
        EXPECT_NEAR(unscaled->State("swing")->time, 0.4f, 1e-5f) << withSystem;
        if (withSystem) {
            EXPECT_EQ(w.GetSystem<AnimationSystem>()->PlayerCount(), 1u);
        }
    }
}

TEST_F(ClipPlayerTest, BonesAreFoundDepthFirstAndACopyPosesItsOwnBones) {
    // A second LegL later in child order is not the bone; the player's own object is never a bone.
    world.CreateObject("LegL", &arm->transform());
    // This object bears the name of a bone in swing but has no children, so the Hips track finds
    // nothing and the object's own position stays at zero.
    Object* self = world.CreateObject("Hips");
    auto* selfPlayer = self->AddComponent<ClipPlayer>();
    selfPlayer->Play(swing);
    selfPlayer->Advance(0.5f);
    EXPECT_EQ(self->transform().localPosition(), Vec3{});

    player->Play("swing");
    player->Advance(0.5f);
    EXPECT_NEAR(LegAngle(), 20, 0.01f);
    // Hips was created before ArmR, so the search goes down to the leg under Hips first and leaves
    // this one unposed.
    EXPECT_NEAR(AngleBetween(arm->transform().Find("LegL")->localRotation(), Quat::Identity()), 0, 0.01f);

    // A copy plays on its own bones and leaves the original's alone.
    Object* copy = world.Instantiate(*figure);
    auto* copyPlayer = copy->GetComponent<ClipPlayer>();
    ASSERT_NE(copyPlayer, nullptr);
    ASSERT_EQ(copyPlayer->clips.size(), player->clips.size());
    copyPlayer->Play("swing");
    // The copy goes to the end, 40 degrees, while the original stays at 20, so a bone shared
    // between them would show.
    copyPlayer->Advance(1.0f);
    EXPECT_NEAR(AngleBetween(copy->FindDescendant("LegL")->transform().localRotation(), Quat::Identity()), 40, 0.01f);
    EXPECT_NEAR(LegAngle(), 20, 0.01f);

    // A destroyed bone is looked for again: its replacement is posed.
    world.Destroy(leg);
    Object* newLeg = world.CreateObject("LegL", &hips->transform());
    player->Play("swing");
    player->Advance(1.0f);
    EXPECT_NEAR(AngleBetween(newLeg->transform().localRotation(), Quat::Identity()), 40, 0.01f);
}

TEST(ClipPlayerContent, ContentNamesClipsAndPlaysOneAtStart) {
    // The global registry is given the clip's address and outlives this test, so the clip is
    // static.
    static AnimationClip nod = MakeClip("testNod", 1.0f, true, {{"Head", {}, {{0, {0, 0, 0}}, {1, {20, 0, 0}}}, {}}});
    AssetRegistry::Global().Add(&nod, nod.name);
    RegisterAnimComponents(ComponentRegistry::Global());
    World world;
    world.AddSystem(std::make_unique<AnimationSystem>());
    ContentLibrary lib{"unused"};
    std::string error;
    ASSERT_TRUE(lib.BuildSceneText(world, R"({"objects": [
        {"name": "Chaser", "components": [{"type": "ClipPlayer", "clips": ["testNod"], "playOnStart": "testNod"}],
         "children": [{"name": "Spine", "children": [{"name": "Head"}]}]}]})",
                                   "scenes/Test.json", error))
        << error;
    // The clip starts within this frame and gets its full 0.5 s, which is half-way to 20 degrees.
    world.Frame(0.5f);
    Object* head = world.Find("Head");
    EXPECT_NEAR(AngleBetween(head->transform().localRotation(), Quat::Euler({10, 0, 0})), 0, 0.01f);

    World other;
    EXPECT_FALSE(lib.BuildSceneText(other, R"({"objects": [
        {"name": "Chaser", "components": [{"type": "ClipPlayer", "clips": ["noSuchClip"]}]}]})",
                                    "scenes/Test.json", error));
    // The failed build must name both the unknown clip and the field that refers to it.
    EXPECT_NE(error.find("noSuchClip"), std::string::npos) << error;
    EXPECT_NE(error.find("clips"), std::string::npos) << error;
}

}  // namespace
