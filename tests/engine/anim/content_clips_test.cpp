#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/clip_loader.h"
#include "engine/scene/assets.h"
#include "tests/support/files.h"

using namespace engine;

namespace {

const std::filesystem::path kClipFolder = std::filesystem::path(TRAMBOLT_SOURCE_DIR) / "content" / "clips";

// The clip of every clip field of the hero and of the chaser (content/clips/README.md).
const std::vector<std::string> kExpected = {
    // hero: run postures, bonus run, menu idle
    "idleMenu", "runNormal", "runMagnet", "runSkis", "runSkisMagnet", "runRocket", "runRocketMagnet", "runCable",
    "runCableMagnet", "runJumper", "runBonus",
    // jumps
    "jumpNormal", "jumpPower", "jumpMagnet", "jumpMagnetPower", "jumpSkis", "jumpSkisPower", "jumpSkisMagnet",
    "jumpSkisMagnetPower",
    // falls
    "fallNormal", "fallMagnet", "fallSkis", "fallSkisMagnet", "fallRocket", "fallCable", "fallJumper",
    // side steps
    "leftNormal", "leftMagnet", "leftSkis", "leftSkisMagnet", "leftRocket", "leftRocketMagnet", "leftCable",
    "leftCableMagnet", "rightNormal", "rightMagnet", "rightSkis", "rightSkisMagnet", "rightRocket",
    "rightRocketMagnet", "rightCable", "rightCableMagnet",
    // rolls
    "downNormal", "downMagnet", "downSkis", "downSkisMagnet",
    // the rest of the run, the crashes and the menu pages
    "callSkis", "moveUp", "moveDown", "driver", "sideLeft", "sideRight", "leftSkisWall", "rightSkisWall",
    "leftSkisWallMagnet", "rightSkisWallMagnet", "dieFront", "dieBack", "dieBackScene", "dieCatch", "actionMenu",
    "ohNoMenu",
    // the menu clips of heroes 002..007 (hero 001 has the shared ones)
    "idleMenu002", "actionMenu002", "idleMenu003", "actionMenu003", "idleMenu004", "actionMenu004", "idleMenu005",
    "actionMenu005", "idleMenu006", "actionMenu006", "idleMenu007", "actionMenu007",
    // chaser
    "chaserIdleStart", "chaserRun", "chaserJump", "chaserFall", "chaserStun", "chaserAttack"};

const std::set<std::string> kBones = {"Base", "Hips",  "Spine", "Head", "ArmL",  "ForearmL",
                                      "ArmR", "ForearmR", "LegL", "ShinL", "LegR", "ShinR"};

TEST(ContentClips, EveryClipTheHeroAndChaserNameLoadsOnTheDocumentedBones) {
    std::string error;
    ASSERT_TRUE(LoadClips(kClipFolder, error)) << error;
    for (const std::string& name : kExpected) {
        const AnimationClip* clip = AssetRegistry::Global().Find<AnimationClip>(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length, 0.0f) << name;
        EXPECT_FALSE(clip->tracks.empty()) << name;
        for (const BoneTrack& t : clip->tracks) EXPECT_TRUE(kBones.count(t.bone)) << name << ": " << t.bone;
    }

    // Nothing in the folder beyond the list: a misspelt clip name would otherwise go unnoticed.
    std::vector<std::string> defined;
    for (const auto& e : std::filesystem::directory_iterator(kClipFolder)) {
        if (e.path().extension() != ".json") continue;
        std::vector<AnimationClip> clips;
        ASSERT_TRUE(ParseClips(test::ReadText(e.path()), e.path().filename().string(), clips, error)) << error;
        for (const AnimationClip& c : clips) defined.push_back(c.name);
    }
    std::sort(defined.begin(), defined.end());
    std::vector<std::string> expected = kExpected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(defined, expected);
}

}  // namespace
