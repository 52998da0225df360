// The same scene run twice gives the same positions and callbacks, bit for bit.
#include <cstdint>
#include <cstring>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

// Hops between lanes by setting its position, and jumps now and then, as the hero's scripts do.
class LaneHopper : public Component {
    TRAMBOLT_COMPONENT(LaneHopper)
public:
    // Set per body before the run, so the bodies change lanes and jump at different steps.
    int phase = 0;
    void OnStep() override {
        ++phase;
        auto* rb = object().GetComponent<Rigidbody>();
        Vec3 p = transform().position();
        // Each lane lasts 40 steps and the cycle is -5, 0, 5: at phase 85, 85 / 40 is 2, so the
        // lane is 5.
        float lane = static_cast<float>((phase / 40) % 3 - 1) * 5;
        // At 0.25 per step a neighbouring lane takes 20 steps and the way back from 5 to -5 takes
        // 40, just the time a lane lasts. Passing y and z through leaves the physics result on
        // those axes alone.
        transform().SetPosition({MoveTowards(p.x, lane, 0.25f), p.y, p.z});
        if (phase % 60 == 0) rb->AddForce({0, 12, 0}, ForceMode::velocityChange);
        if (phase % 60 == 30) rb->AddForce({0, -10.92f, 0}, ForceMode::velocityChange);
    }
};

struct RunRecord {
    std::vector<std::string> log;
    std::vector<uint32_t> positionBits;
};

RunRecord RunScene() {
    // Declared before the world, so the log that the components point to outlives them.
    RunRecord run;
    World world;
    world.AddSystem(std::make_unique<PhysicsWorld>());
    world.GetSystem<PhysicsWorld>()->SetGravity({0, -20, 0});
    uint32_t seed = 7;
    auto next = [&] {
        // Unsigned overflow wraps by definition, so the fixed seed gives the same sequence in both
        // runs. The shift drops the low bits, which repeat soonest in a generator of this kind.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    auto box = [&](const std::string& name, Vec3 c, Vec3 size, Transform* parent, bool trigger) {
        Object* o = world.CreateObject(name, parent);
        o->transform().SetPosition(c);
        auto* col = o->AddComponent<BoxCollider>();
        col->SetSize(size);
        col->isTrigger = trigger;
        o->AddComponent<EventLog>()->log = &run.log;
        return o;
    };
    Object* track = world.CreateObject("Track");
    track->AddComponent<Mover>()->perStep = {0, 0, -0.7f};
    for (int i = 0; i < 12; ++i) box("Floor" + std::to_string(i), {0, -0.5f, 30.0f * i}, {16, 1, 30}, &track->transform(), false);
    for (int i = 0; i < 120; ++i) {
        // The cast to int comes before the subtraction, since an unsigned 0 - 1 would wrap to a
        // huge number instead of -1.
        float lane = static_cast<float>(static_cast<int>(next() % 3) - 1) * 5;
        float z = 15.0f + static_cast<float>(next() % 3000) / 10.0f;
        bool coin = next() % 2 == 0;
        float height = coin ? 1 : 0.5f + static_cast<float>(next() % 20) / 10.0f;
        // Blocks rest on the floor top at y = 0, while a coin's centre is at 1 and it spans 0.5 to
        // 1.5.
        box((coin ? "Coin" : "Block") + std::to_string(i), {lane, height / 2 + (coin ? 0.5f : 0), z}, {coin ? 1.0f : 4.0f, height, 2},
            &track->transform(), coin);
    }
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 3; ++i) {
        Object* o = box("Body" + std::to_string(i), {static_cast<float>(i - 1) * 5, 0.5f + i, 0}, {1, 1, 1}, nullptr, false);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->freezePositionZ = true;
        o->AddComponent<LaneHopper>()->phase = i * 13;
        bodies.push_back(rb);
    }
    for (int step = 0; step < 500; ++step) {
        world.Frame(0.02f);
        for (Rigidbody* rb : bodies) {
            Vec3 p = rb->transform().position();
            for (float f : {p.x, p.y, p.z}) {
                uint32_t bits;
                // Comparing bits tells 0 from -0, which == on floats would not.
                std::memcpy(&bits, &f, sizeof bits);
                run.positionBits.push_back(bits);
            }
        }
    }
    return run;
}

TEST(PhysicsDeterminism, SameSceneTwiceGivesIdenticalResults) {
    RunRecord a = RunScene();
    RunRecord b = RunScene();
    // Two empty logs would also be equal, so this proves that the comparison below covers
    // something.
    EXPECT_GT(a.log.size(), 50u);  // the run did meet floors, blocks and coins
    EXPECT_EQ(a.log, b.log);
    EXPECT_EQ(a.positionBits, b.positionBits);
}

}  // namespace
}  // namespace physics_test
