/*
 * Advances every registered clip player once per animation phase, in the order they were added.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/clip_player.h"

namespace engine {

void AnimationSystem::OnAnimate(World& world, float deltaTime) {
    const float unscaledDelta = world.clock().unscaledDeltaTime;
    animating_ = true;
    // Index loop over the players present at the start: an event may enable or disable players.
    const size_t n = players_.size();
    // An event may call Add or Remove here: a player added now lies past `n` and waits for the
    // next phase.
    for (size_t i = 0; i < n; ++i)
        if (ClipPlayer* p = players_[i].get()) p->Advance(p->unscaled ? unscaledDelta : deltaTime);
    animating_ = false;
    std::erase_if(players_, [](const Ref<ClipPlayer>& r) { return !r; });
}

void AnimationSystem::Add(ClipPlayer& player) {
    for (const auto& r : players_)
        if (r == &player) return;
    players_.emplace_back(&player);
}

void AnimationSystem::Remove(ClipPlayer& player) {
    for (auto& r : players_)
        if (r == &player) r.Reset();
    // Erasing during the phase would shift later players down under the running index, so
    // OnAnimate sweeps the emptied slots afterwards.
    if (!animating_) std::erase_if(players_, [](const Ref<ClipPlayer>& r) { return !r; });
}

size_t AnimationSystem::PlayerCount() const {
    return static_cast<size_t>(std::count_if(players_.begin(), players_.end(), [](const auto& r) { return bool(r); }));
}

}  // namespace engine
