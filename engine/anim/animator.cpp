/*
 * Runs one state at a time from a list: SetTrigger, Play or the end of the previous state picks an
 * index, and Start resets the clock for it. OnFrame adds time, scales the object and handles the
 * end; index -1 means idle.
 */
#include "engine/anim/animator.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine {

void Animator::Start(int index) {
    current_ = index;
    time_ = 0;
    ended_ = false;
    if (index >= 0 && states[index].animateScale) transform().SetLocalScale(states[index].fromScale);
}

void Animator::SetTrigger(const std::string& name) {
    lastTrigger_ = name;
    for (size_t i = 0; i < states.size(); ++i)
        if (!states[i].trigger.empty() && states[i].trigger == name) return Start(static_cast<int>(i));
}

void Animator::Play(const std::string& stateName) {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].StateName() == stateName) return Start(static_cast<int>(i));
}

bool Animator::IsInState(const std::string& stateName) const {
    return current_ >= 0 && states[current_].StateName() == stateName;
}

void Animator::OnFrame() {
    if (current_ < 0 || ended_) return;
    const Clock& clock = world().clock();
    time_ += unscaled ? clock.unscaledDeltaTime : clock.deltaTime;
    AnimatorState& s = states[current_];
    // With length 0.5 and 0.2 seconds passed, t is 0.4; a state without length ends on its first
    // frame.
    float t = s.length > 0 ? Clamp01(time_ / s.length) : 1.0f;
    if (s.animateScale) transform().SetLocalScale(Lerp(s.fromScale, s.toScale, t));
    if (t < 1.0f) return;
    std::string event = s.endEvent;
    if (s.hold) {
        ended_ = true;
    } else {
        // The next state starts before the end event, so that a trigger the event sets wins.
        int next = -1;
        for (size_t i = 0; i < states.size() && !s.next.empty(); ++i)
            if (states[i].StateName() == s.next) next = static_cast<int>(i);
        // Without a match this is Start(-1), which makes the animator idle. Time beyond the old
        // state's length is dropped.
        Start(next);
    }
    if (!event.empty()) object().SendMessage(event);
}

}  // namespace engine
