// The game's own track content: every terrain piece collects barriers and items that carry their
// components, leaves the hero a way through at every depth whatever its barriers' alternatives draw,
// and every scene of the terrain pool names pieces that exist.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_statics.h"
#include "tests/support/json_file.h"
#include "engine/content/content_library.h"
#include "engine/physics/collider.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "game/game_content.h"
#include "game/track/create_pool_terrains.h"
#include "game/state/modules.h"
#include "game/track/barrier_controller.h"
#include "game/track/barrier_information.h"
#include "game/track/bonus_road_down.h"
#include "game/track/item_information.h"
#include "game/track/terrain_information.h"

using namespace engine;

namespace {

// ------------------------------------------------------------------------------------------------
// How the hero gets past what stands in one lane at one depth, from the barriers' data and boxes.

enum class Pass { free, jump, roll, roof, blocked };

constexpr float kLaneX[3] = {-5, 0, 5};  // lane width of the hero's moves
constexpr float kHeroHalf = 0.4f;        // half the hero's collision box, sideways and along z
constexpr float kJumpTop = 2.0f;         // a part no higher than this is jumped (jumps rise 5)
constexpr float kRollUnder = 1.2f;       // a part starting this high is rolled under (a roll is 0.975 tall)
constexpr float kLongestHurdle = 3.0f;   // no jump or roll clears a longer stretch
constexpr float kSlice = 0.25f;          // depth step of the sweep
constexpr float kLaneChangeRun = 2.0f;   // open lane needed ahead to move into it
constexpr float kCameraHeight = 4.0f;    // the run camera's height above the road, behind the hero

void ForEachInTree(Object& o, const std::function<void(Object&)>& fn) {
    fn(o);
    for (Transform* t : o.transform().children()) ForEachInTree(t->object(), fn);
}

bool Walkable(const Object& part) {
    return part.layer() == Layers::NameToLayer("KTZ-Terrain") && part.GetComponent<BoxCollider>() &&
           !part.GetComponent<BarrierInformation>();
}

struct Block {
    int lane;
    float zMin, zMax;
    Pass pass;
};

// The lanes a barrier takes and how each is passed. A moving barrier drives toward the hero and so
// closes its lane from its far end down to the start of the piece.
std::vector<Block> BlocksOf(Object& barrier, float pieceStart) {
    auto* controller = barrier.GetComponent<BarrierController>();
    const bool moving = controller && controller->speedMove != 0;
    std::vector<Aabb> roofs;
    ForEachInTree(barrier, [&](Object& part) {
        if (Walkable(part)) roofs.push_back(part.GetComponent<BoxCollider>()->bounds());
    });
    std::vector<Block> out;
    ForEachInTree(barrier, [&](Object& part) {
        auto* info = part.GetComponent<BarrierInformation>();
        auto* box = part.GetComponent<BoxCollider>();
        if (!info || !box || info->isWallLeft || info->isWallRight) return;
        const Aabb b = box->bounds();
        Pass pass = Pass::blocked;
        if (info->typeBarrier == TypeBarrier::slowSpeed) pass = Pass::jump;
        else if (info->typeBarrier == TypeBarrier::normal && b.max.y <= kJumpTop) pass = Pass::jump;
        else if (info->typeBarrier == TypeBarrier::normal && b.min.y >= kRollUnder) pass = Pass::roll;
        else if (info->typeBarrier == TypeBarrier::normal && !moving)
            for (const Aabb& r : roofs)
                if (r.max.y >= b.max.y && r.min.z <= b.min.z + 0.01f && r.max.z >= b.max.z - 0.01f) pass = Pass::roof;
        if (moving) pass = Pass::blocked;
        for (int lane = 0; lane < 3; ++lane)
            if (b.min.x < kLaneX[lane] + kHeroHalf && b.max.x > kLaneX[lane] - kHeroHalf)
                out.push_back({lane, moving ? pieceStart : b.min.z - kHeroHalf, b.max.z + kHeroHalf, pass});
    });
    return out;
}

// What each lane asks of the hero at each slice of the piece.
struct Grid {
    float start = 0;
    int slices = 0;
    std::vector<Pass> at[3];

    float Z(int i) const { return start + static_cast<float>(i) * kSlice; }
    bool Ground(int lane, int i) const { return at[lane][i] == Pass::free || at[lane][i] == Pass::jump || at[lane][i] == Pass::roll; }
    // A lane one can step into: open (or jumped) over the next stretch.
    bool Enterable(int lane, int i) const {
        for (int k = i; k < slices && Z(k) <= Z(i) + kLaneChangeRun; ++k)
            if (at[lane][k] != Pass::free && at[lane][k] != Pass::jump) return false;
        return true;
    }
};

Grid MakeGrid(const std::vector<Block>& blocks, float length) {
    Grid g;
    g.start = -0.5f * length;
    g.slices = static_cast<int>(std::floor(length / kSlice)) + 1;
    for (int lane = 0; lane < 3; ++lane) {
        g.at[lane].assign(g.slices, Pass::free);
        for (int i = 0; i < g.slices; ++i) {
            std::set<Pass> seen;
            for (const Block& b : blocks)
                if (b.lane == lane && g.Z(i) >= b.zMin && g.Z(i) <= b.zMax) seen.insert(b.pass);
            if (seen.empty()) continue;
            // Two different asks at once (jump and roll, or a roof beside a hurdle) cannot both be met.
            g.at[lane][i] = seen.size() == 1 ? *seen.begin() : Pass::blocked;
        }
        // A run of hurdles longer than one jump or roll is a wall.
        for (int i = 0; i < g.slices;) {
            const Pass p = g.at[lane][i];
            int j = i;
            while (j < g.slices && g.at[lane][j] == p) ++j;
            if ((p == Pass::jump || p == Pass::roll) && g.Z(j - 1) - g.Z(i) > kLongestHurdle)
                for (int k = i; k < j; ++k) g.at[lane][k] = Pass::blocked;
            i = j;
        }
    }
    return g;
}

// Sweeps the piece from its near end, keeping the lanes the hero can be in on the ground or on a
// roof. The hero climbs a standing train at its front, walks along and across roofs, drops off a
// roof's end or side, and changes lanes on the ground where the lane it moves into is open ahead.
// Returns the depth at which every way ends, or nothing when the far end is reached.
std::optional<float> DeadEnd(const Grid& g, int startLane) {
    bool ground[3] = {false, false, false}, roof[3] = {false, false, false};
    ground[startLane] = g.Ground(startLane, 0);
    for (int i = 0; i < g.slices; ++i) {
        bool ng[3], nr[3];
        for (int l = 0; l < 3; ++l) {
            const bool here = ground[l] || roof[l];
            nr[l] = here && g.at[l][i] == Pass::roof;
            ng[l] = here && g.Ground(l, i);
        }
        for (bool changed = true; changed;) {
            changed = false;
            for (int l = 0; l < 3; ++l)
                for (int n : {l - 1, l + 1}) {
                    if (n < 0 || n > 2) continue;
                    const bool toGround = (nr[l] || (ng[l] && g.at[l][i] != Pass::roll)) && g.Enterable(n, i) && !ng[n];
                    const bool toRoof = nr[l] && g.at[n][i] == Pass::roof && !nr[n];
                    if (toGround) ng[n] = changed = true;
                    if (toRoof) nr[n] = changed = true;
                }
        }
        if (!(ng[0] || ng[1] || ng[2] || nr[0] || nr[1] || nr[2])) return g.Z(i);
        std::copy(ng, ng + 3, ground);
        std::copy(nr, nr + 3, roof);
    }
    return std::nullopt;
}

// Every mix of shown barriers a laying can draw: each display is shown, or replaced by what its
// alternative brings in (a barrier, an item or a group of items, each drawing again).
using Shown = std::vector<Object*>;

std::vector<Shown> Outcomes(Object& o) {
    int percent = 100;
    Object* other = nullptr;
    const bool barrier = o.GetComponent<BarrierController>() != nullptr;
    if (auto* c = o.GetComponent<BarrierController>()) {
        percent = c->percentShow;
        other = c->objectOther.get();
    } else if (auto* item = o.GetComponent<ItemInformation>()) {
        percent = item->percentShow;
        other = item->objectOther.get();
    } else {
        std::vector<Shown> all = {{}};
        for (Transform* t : o.transform().children()) {
            std::vector<Shown> next;
            for (const Shown& a : all)
                for (const Shown& b : Outcomes(t->object())) {
                    Shown both = a;
                    both.insert(both.end(), b.begin(), b.end());
                    next.push_back(both);
                }
            all = std::move(next);
        }
        return all;
    }
    std::vector<Shown> out;
    if (percent > 0) out.push_back(barrier ? Shown{&o} : Shown{});
    if (percent < 100) {
        if (other) {
            for (Shown& s : Outcomes(*other)) out.push_back(std::move(s));
        } else {
            out.push_back({});
        }
    }
    return out;
}

std::vector<Shown> AllMixes(const TerrainInformation& info) {
    std::vector<Shown> all = {{}};
    for (const ObjectRef& d : info.listDisplays) {
        std::vector<Shown> next;
        for (const Shown& a : all)
            for (const Shown& b : Outcomes(*d)) {
                Shown both = a;
                both.insert(both.end(), b.begin(), b.end());
                next.push_back(both);
            }
        all = std::move(next);
        if (all.size() > 4096) break;
    }
    return all;
}

// "" when every mix leaves a way through from every lane that is open where the piece begins;
// otherwise what fails.
std::string WayThrough(const TerrainInformation& info) {
    const std::vector<Shown> mixes = AllMixes(info);
    if (mixes.size() > 4096) return "too many alternatives to check";
    const float start = -0.5f * info.lengthTerrain;
    for (const Shown& shown : mixes) {
        std::vector<Block> blocks;
        std::string names;
        for (Object* b : shown) {
            for (const Block& block : BlocksOf(*b, start)) blocks.push_back(block);
            names += " " + b->name();
        }
        const Grid g = MakeGrid(blocks, info.lengthTerrain);
        int open = 0;
        for (int lane = 0; lane < 3; ++lane) {
            if (!g.Ground(lane, 0)) continue;
            ++open;
            if (auto z = DeadEnd(g, lane)) {
                std::ostringstream s;
                s << "from lane " << lane - 1 << " the way ends at z " << *z << " with" << names;
                return s.str();
            }
        }
        if (open == 0) return "no lane is open where the piece begins, with" + names;
    }
    return "";
}

// ------------------------------------------------------------------------------------------------
// The game's content, loaded once: the templates, and the terrain pool as the loading scene has it.

const nlohmann::json* FindComponent(const nlohmann::json& objects, const std::string& type) {
    for (const auto& o : objects) {
        if (o.contains("components"))
            for (const auto& c : o.at("components"))
                if (c.value("type", "") == type) return &c;
        if (o.contains("children"))
            if (const auto* found = FindComponent(o.at("children"), type)) return found;
    }
    return nullptr;
}

class TerrainContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::ResetGameStatics();
        world = new World;
        content = new ContentLibrary(DefaultContentFolder());
        std::string error;
        ASSERT_TRUE(LoadGameContent(*world, *content, error)) << error;
        // The pool object of the loading scene on its own, with its templates and scene lists.
        const nlohmann::json loading = test::ReadJson(content->root() / "scenes" / "Loading.json");
        nlohmann::json pool;
        for (const auto& o : loading["objects"])
            if (o.value("name", "") == "PoolTerrains") pool = o;
        ASSERT_FALSE(pool.is_null()) << "Loading.json has no PoolTerrains";
        const nlohmann::json scene = {{"objects", nlohmann::json::array({pool})}};
        ASSERT_TRUE(content->BuildSceneText(*world, scene.dump(), "Loading.json", error)) << error;
        Object* root = world->Find("PoolTerrains");
        ASSERT_NE(root, nullptr);
        poolTerrains = root->GetComponent<CreatePoolTerrains>();
        for (const ObjectRef& tpl : poolTerrains->listTypeTerrain) {
            ASSERT_TRUE(tpl);
            Object* piece = world->Instantiate(*tpl);
            auto* info = piece->GetComponent<TerrainInformation>();
            ASSERT_NE(info, nullptr) << tpl->name();
            info->GetStart();
            pieces.push_back(info);
        }
        const nlohmann::json main = test::ReadJson(content->root() / "scenes" / "MainGame.json");
        const nlohmann::json* track = FindComponent(main["objects"], "TerrainController");
        ASSERT_NE(track, nullptr);
        normalScenes = (*track)["listIndexScenesNormal"].get<std::vector<int>>();
        bonusScenes = (*track)["listIndexScenesBonus"].get<std::vector<int>>();
    }
    static void TearDownTestSuite() {
        pieces.clear();
        delete world;
        delete content;
        world = nullptr;
        content = nullptr;
        test::ResetGameStatics();
    }

    static bool IsBonusRoad(const TerrainInformation& info) {
        for (const ObjectRef& d : info.listDisplays)
            if (d->GetComponentInChildren<BonusRoadDown>(true)) return true;
        return false;
    }
    static TerrainInformation* Piece(const std::string& code) {
        for (TerrainInformation* p : pieces)
            if (p->codeTerrain == code) return p;
        return nullptr;
    }

    static inline World* world = nullptr;
    static inline ContentLibrary* content = nullptr;
    static inline CreatePoolTerrains* poolTerrains = nullptr;
    static inline std::vector<TerrainInformation*> pieces;
    static inline std::vector<int> normalScenes, bonusScenes;
};

bool CarriesContent(const Object& o) { return o.GetComponent<BarrierController>() || o.GetComponent<ItemInformation>(); }

TEST_F(TerrainContentTest, EveryPieceCollectsBarriersAndItemsThatCarryTheirParts) {
    ASSERT_GE(pieces.size(), 12u);
    int ordinary = 0;
    std::set<std::string> codes;
    for (TerrainInformation* info : pieces) {
        Object& piece = info->object();
        const float half = 0.5f * info->lengthTerrain;
        SCOPED_TRACE(info->codeTerrain);
        EXPECT_TRUE(codes.insert(info->codeTerrain).second) << "code used twice";
        const bool bonus = IsBonusRoad(*info);
        if (!bonus) {
            ++ordinary;
            EXPECT_GE(info->lengthTerrain, 30.0f);
            EXPECT_LE(info->lengthTerrain, 60.0f);
        }
        ASSERT_FALSE(info->listDisplays.empty());
        EXPECT_EQ(info->listOriginPointDisplays.size(), info->listDisplays.size());
        EXPECT_EQ(info->listOriginPointInsteads.size(), info->listInsteads.size());

        // The street: a ground the hero stands on (top at 0 over the whole piece), or sinking segments.
        Object* ground = piece.FindChild("Ground");
        ASSERT_NE(ground, nullptr);
        EXPECT_NE(ground->GetComponent<MeshRenderer>(), nullptr) << "the ground keeps its looks";
        if (!bonus) {
            auto* box = ground->GetComponent<BoxCollider>();
            ASSERT_NE(box, nullptr);
            const Aabb b = box->bounds();
            EXPECT_NEAR(b.max.y, 0.0f, 0.01f);
            EXPECT_LE(b.min.z, -half + 0.01f);
            EXPECT_GE(b.max.z, half - 0.01f);
            EXPECT_LE(b.min.x, kLaneX[0] - 2.5f);
            EXPECT_GE(b.max.x, kLaneX[2] + 2.5f);
        } else {
            EXPECT_EQ(ground->GetComponent<BoxCollider>(), nullptr) << "nothing under the sinking segments";
        }

        std::set<const Object*> insteads, displays;
        for (const ObjectRef& i : info->listInsteads) insteads.insert(i.get());
        for (const ObjectRef& d : info->listDisplays) displays.insert(d.get());
        std::set<const Object*> broughtIn;
        std::vector<Aabb> barrierBoxes;
        std::vector<Object*> pickups;
        std::vector<Object*> all(info->listDisplays.size() + info->listInsteads.size());
        std::transform(info->listDisplays.begin(), info->listDisplays.end(), all.begin(), [](const ObjectRef& r) { return r.get(); });
        std::transform(info->listInsteads.begin(), info->listInsteads.end(), all.begin() + info->listDisplays.size(),
                       [](const ObjectRef& r) { return r.get(); });
        for (Object* o : all) {
            ASSERT_NE(o, nullptr);
            SCOPED_TRACE(o->name());
            ASSERT_TRUE(CarriesContent(*o)) << "a display or instead is a barrier or an item";
            Object* other = nullptr;
            if (auto* barrier = o->GetComponent<BarrierController>()) {
                other = barrier->objectOther.get();
                int parts = 0;
                ForEachInTree(*o, [&](Object& part) {
                    if (part.GetComponent<BarrierInformation>()) {
                        ++parts;
                        ASSERT_NE(part.GetComponent<BoxCollider>(), nullptr) << part.name();
                        const Aabb b = part.GetComponent<BoxCollider>()->bounds();
                        barrierBoxes.push_back(b);
                        // Anything taller than the camera would hide the whole road in the middle lane.
                        if (b.max.y > kCameraHeight) {
                            EXPECT_TRUE(b.min.x > kHeroHalf || b.max.x < -kHeroHalf) << part.name();
                        }
                    }
                    if (part.GetComponent<BonusRoadDown>()) ++parts;
                });
                EXPECT_GT(parts, 0) << "a barrier has parts the hero can touch";
                const float z = o->transform().localPosition().z;
                EXPECT_LE(std::abs(z) + 0.5f * barrier->lengthBarrier, half + 0.01f) << "inside the piece";
            } else {
                auto* item = o->GetComponent<ItemInformation>();
                other = item->objectOther.get();
                auto* trigger = o->GetComponent<BoxCollider>();
                ASSERT_NE(trigger, nullptr);
                EXPECT_TRUE(trigger->isTrigger);
                pickups.push_back(o);
                EXPECT_LE(std::abs(o->transform().position().z), half + 0.01f) << "inside the piece";
            }
            if (other) {
                // What a display brings in is an instead, or a group of insteads (a coin row).
                bool ok = insteads.count(other) > 0;
                if (!ok && !CarriesContent(*other) && !other->transform().children().empty()) {
                    ok = true;
                    for (Transform* t : other->transform().children()) ok = ok && insteads.count(&t->object()) > 0;
                }
                EXPECT_TRUE(ok) << "brings in " << other->name() << ", which is no instead of the piece";
                broughtIn.insert(other);
                for (Transform* t : other->transform().children()) broughtIn.insert(&t->object());
            }
        }
        for (const Object* i : insteads) EXPECT_TRUE(broughtIn.count(i)) << i->name() << " is never brought in";

        // Coins and items stand in a lane and clear of every barrier's box.
        for (Object* p : pickups) {
            const Vec3 at = p->GetComponent<BoxCollider>()->bounds().Center();
            const bool inLane = std::any_of(std::begin(kLaneX), std::end(kLaneX), [&](float x) { return std::abs(at.x - x) < 0.01f; });
            EXPECT_TRUE(inLane) << p->Path() << " at x " << at.x;
            for (const Aabb& b : barrierBoxes) EXPECT_FALSE(b.Contains(at)) << p->Path() << " stands inside a barrier";
        }
    }
    EXPECT_GE(ordinary, 10);
}

TEST_F(TerrainContentTest, EveryPieceLeavesAWayThroughWhateverItsAlternativesDraw) {
    for (TerrainInformation* info : pieces) {
        if (IsBonusRoad(*info)) continue;
        EXPECT_EQ(WayThrough(*info), "") << info->codeTerrain;
    }
}

TEST_F(TerrainContentTest, PiecesThatOpenTheTrackInTheMenuAreCalm) {
    // No fence, pillar or train, and nothing in the middle lane where a run begins: only hurdles to
    // the sides.
    int calm = 0;
    for (TerrainInformation* info : pieces) {
        if (!info->supportMenu) continue;
        ++calm;
        for (const Shown& mix : AllMixes(*info))
            for (Object* b : mix)
                for (const Block& block : BlocksOf(*b, -0.5f * info->lengthTerrain)) {
                    EXPECT_TRUE(block.pass != Pass::blocked && block.pass != Pass::roof) << info->codeTerrain << " " << b->name();
                    EXPECT_NE(block.lane, 1) << info->codeTerrain << " " << b->name();
                }
    }
    EXPECT_GE(calm, 3);
}

TEST_F(TerrainContentTest, ScenesNameExistingPiecesWithTheirAlternativesAndOpenCalmly) {
    const auto& scenes = poolTerrains->listSceneTerrain;
    ASSERT_FALSE(normalScenes.empty());
    ASSERT_FALSE(bonusScenes.empty());
    for (int index : normalScenes) {
        ASSERT_LT(index, static_cast<int>(scenes.size()));
        const auto& codes = scenes[index].listTerrain;
        SCOPED_TRACE("scene " + std::to_string(index));
        EXPECT_GE(codes.size(), 8u);
        for (const std::string& code : codes) {
            const TerrainInformation* p = Piece(code);
            ASSERT_NE(p, nullptr) << "no piece " << code;
            EXPECT_FALSE(IsBonusRoad(*p)) << code;
            // An alternative is only ever drawn from the same scene.
            for (const std::string& alt : p->listTerrainRan) {
                EXPECT_NE(Piece(alt), nullptr) << code << " names " << alt;
                EXPECT_NE(std::find(codes.begin(), codes.end(), alt), codes.end()) << code << "'s alternative " << alt << " is not in the scene";
            }
        }
        EXPECT_TRUE(Piece(codes.front())->supportMenu) << "a fresh track opens with " << codes.front();
    }
    for (int index : bonusScenes) {
        ASSERT_LT(index, static_cast<int>(scenes.size()));
        const auto& codes = scenes[index].listTerrain;
        SCOPED_TRACE("bonus scene " + std::to_string(index));
        EXPECT_GE(codes.size(), 5u) << "the bonus road lays five pieces at once";
        for (const std::string& code : codes) {
            ASSERT_NE(Piece(code), nullptr) << "no piece " << code;
            EXPECT_TRUE(IsBonusRoad(*Piece(code))) << code;
        }
        // The road ends with the bonus boxes, one per lane.
        int boxes = 0;
        for (const ObjectRef& d : Piece(codes.back())->listDisplays)
            if (auto* item = d->GetComponent<ItemInformation>()) boxes += item->typeItem == TypeItems::boxBonus;
        EXPECT_EQ(boxes, 3);
    }
    // Every piece of the pool is used somewhere.
    for (const TerrainInformation* p : pieces) {
        bool used = false;
        for (const auto& s : scenes) used = used || std::find(s.listTerrain.begin(), s.listTerrain.end(), p->codeTerrain) != s.listTerrain.end();
        EXPECT_TRUE(used) << p->codeTerrain;
    }
}

// The way-through check itself, on small pieces built from the game's barrier templates.
TEST_F(TerrainContentTest, WayThroughCheckFindsClosedDepthsDeadEndsAndBadAlternatives) {
    struct Place {
        const char* barrier;
        float x, z;
        int percent = 100;
        const char* other = nullptr;  // an instead barrier at the same place
    };
    struct Case {
        const char* what;
        std::vector<Place> places;
        bool through;
    };
    const Case cases[] = {
        {"fences in every lane", {{"BarrierFence", -5, 0}, {"BarrierFence", 0, 0}, {"BarrierFence", 5, 0}}, false},
        {"one lane left open", {{"BarrierFence", -5, 0}, {"BarrierFence", 0, 0}}, true},
        {"hurdles to jump and roll", {{"BarrierLow", -5, 0}, {"BarrierHigh", 0, 0}, {"BarrierStumble", 5, 0}}, true},
        {"a train's roof over fences", {{"TrainWall", -5, 0}, {"BarrierFence", 0, 0}, {"BarrierFence", 5, 0}}, true},
        {"a moving train has no way over", {{"TrainMoving", -5, 0}, {"BarrierFence", 0, 0}, {"BarrierFence", 5, 0}}, false},
        {"a train boxed in at its front", {{"BarrierFence", -5, -10.5f}, {"TrainWall", -5, 0}, {"BarrierFence", 0, 0}, {"BarrierFence", 5, 0}}, false},
        {"the open lane closes at once beside the gate",
         {{"BarrierFence", -5, -4}, {"BarrierFence", 0, -4}, {"BarrierFence", 0, -3}, {"BarrierFence", 5, -3}}, false},
        {"an alternative that closes the open lane",
         {{"BarrierFence", -5, 0}, {"BarrierFence", 0, 0}, {"BarrierLow", 5, 0, 50, "BarrierFence"}}, false},
        {"an alternative that keeps it open",
         {{"BarrierFence", -5, 0}, {"BarrierFence", 0, 0}, {"BarrierLow", 5, 0, 50, "BarrierHigh"}}, true},
    };
    for (const Case& c : cases) {
        Object* piece = world->CreateObject(std::string("Check ") + c.what);
        auto* info = piece->AddComponent<TerrainInformation>();
        info->lengthTerrain = 30;
        Object* displays = world->CreateObject("Displays", &piece->transform());
        Object* insteads = world->CreateObject("Insteads", &piece->transform());
        info->containDisplays = displays;
        info->containInsteads = insteads;
        for (const Place& p : c.places) {
            Object* b = world->Instantiate(*content->FindTemplate(p.barrier), &displays->transform());
            b->transform().SetLocalPosition({p.x, 0, p.z});
            auto* controller = b->GetComponent<BarrierController>();
            controller->percentShow = p.percent;
            if (p.other) {
                Object* o = world->Instantiate(*content->FindTemplate(p.other), &insteads->transform());
                o->transform().SetLocalPosition({p.x, 0, p.z});
                controller->objectOther = o;
            }
        }
        info->GetStart();
        EXPECT_EQ(WayThrough(*info).empty(), c.through) << c.what << ": " << WayThrough(*info);
        world->Destroy(piece);
    }
}

}  // namespace
