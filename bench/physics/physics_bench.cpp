// Cost of one physics step and of the hero's queries on a long track of boxes that moves every step.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace {

using namespace engine;

class TrackMover : public Component {
    TRAMBOLT_COMPONENT(TrackMover)
public:
    void OnStep() override {
        Vec3 p = transform().position();
        // Loops the track so that it never runs out.
        transform().SetPosition({p.x, p.y, p.z < -200 ? 0.0f : p.z - 0.7f});
    }
};

struct Scene {
    World world;
    PhysicsWorld* physics = nullptr;
    explicit Scene(int colliders) {
        world.AddSystem(std::make_unique<PhysicsWorld>());
        physics = world.GetSystem<PhysicsWorld>();
        Object* track = world.CreateObject("Track");
        track->AddComponent<TrackMover>();
        auto box = [&](Vec3 c, Vec3 size, bool trigger) {
            Object* o = world.CreateObject("Box", &track->transform());
            o->transform().SetPosition(c);
            auto* b = o->AddComponent<BoxCollider>();
            b->SetSize(size);
            b->isTrigger = trigger;
        };
        const float length = 600;
        const int floors = 20;
        for (int i = 0; i < floors; ++i) box({0, -0.5f, -100 + length / floors * (i + 0.5f)}, {16, 1, length / floors}, false);
        for (int i = floors; i < colliders; ++i) {
            float lane = static_cast<float>(i % 3 - 1) * 5;
            float z = -100 + length * static_cast<float>(i) / static_cast<float>(colliders);
            bool coin = i % 2 == 0;
            box({lane, coin ? 1.0f : 1.5f, z}, coin ? Vec3{1, 1, 1} : Vec3{4, 3, 2}, coin);
        }
        Object* hero = world.CreateObject("Hero");
        hero->transform().SetPosition({0, 0.5f, 0});
        auto* rb = hero->AddComponent<Rigidbody>();
        rb->freezePositionZ = true;
        hero->AddComponent<BoxCollider>();
        world.Frame(0.02f);
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.world.Frame(0.02f);  // one step per frame
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(300)->Arg(1000);

// The ray starts on the top face of the hero's box.
void BM_RaycastDown(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(scene.physics->Raycast({0, 1, 0}, {0, -1, 0}));
}
BENCHMARK(BM_RaycastDown)->Arg(300);

// Between the middle and the right lane, outside every box: the ray meets the floor 1 below.
constexpr Vec3 kOutside{2.5f, 1, 0};

void BM_RaycastDownOutside(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(scene.physics->Raycast(kOutside, {0, -1, 0}));
}
BENCHMARK(BM_RaycastDownOutside)->Arg(300);

void BM_OverlapSphere(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(scene.physics->OverlapSphere({0, 0.5f, 0}, 78));
}
BENCHMARK(BM_OverlapSphere)->Arg(300);

// A step, then the queries a frame of the hero makes after the track moved: each finds the
// track where it is now.
void BM_StepThenRaycast(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.world.Frame(0.02f);
        benchmark::DoNotOptimize(scene.physics->Raycast(kOutside, {0, -1, 0}));
    }
}
BENCHMARK(BM_StepThenRaycast)->Arg(300);

void BM_StepThenOverlap(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.world.Frame(0.02f);
        benchmark::DoNotOptimize(scene.physics->OverlapSphere({0, 0.5f, 0}, 78));
    }
}
BENCHMARK(BM_StepThenOverlap)->Arg(300);

void BM_StepThenQueries(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.world.Frame(0.02f);
        for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(scene.physics->Raycast(kOutside, {0, -1, 0}));
        benchmark::DoNotOptimize(scene.physics->OverlapSphere({0, 0.5f, 0}, 78));
    }
}
BENCHMARK(BM_StepThenQueries)->Arg(100)->Arg(300)->Arg(1000);

}  // namespace
