#pragma once
// The animation phase of the frame: after every OnAfterFrame, each enabled clip player advances by its
// frame time (scaled, or real time for an `unscaled` player) and poses its bones. The application adds
// one to its world before it loads scenes:
//
//   world.AddSystem(std::make_unique<engine::AnimationSystem>());
//
// Players register themselves while they are enabled, in the order they were enabled. A player that
// was enabled before the system was added keeps advancing itself (ClipPlayer::OnAfterFrame).
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/world.h"

namespace engine {

class ClipPlayer;

class AnimationSystem : public WorldSystem {
public:
    void OnAnimate(World& world, float deltaTime) override;

    /// Called by the players themselves (OnEnable, OnDisable).
    void Add(ClipPlayer& player);
    void Remove(ClipPlayer& player);
    size_t PlayerCount() const;

private:
    std::vector<Ref<ClipPlayer>> players_;  // null where removed, compacted after each phase
    bool animating_ = false;
};

}  // namespace engine
