#include "engine/anim/animator.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine {

void Animator::SetTrigger(const std::string& name) {
    lastTrigger_ = name;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].trigger == name) {
            current_ = static_cast<int>(i);
            time_ = 0;
            if (states[i].animateScale) transform().SetLocalScale(states[i].fromScale);
            return;
        }
}

void Animator::OnFrame() {
    if (current_ < 0) return;
    const Clock& clock = world().clock();
    time_ += unscaled ? clock.unscaledDeltaTime : clock.deltaTime;
    AnimatorState& s = states[current_];
    float t = s.length > 0 ? Clamp01(time_ / s.length) : 1.0f;
    if (s.animateScale) transform().SetLocalScale(Lerp(s.fromScale, s.toScale, t));
    if (t >= 1.0f) {
        std::string event = s.endEvent;
        current_ = -1;
        if (!event.empty()) object().SendMessage(event);
    }
}

}  // namespace engine
