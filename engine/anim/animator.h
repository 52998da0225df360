#pragma once
// The animator of dialogs and panels: named triggers start states, and a state that ends sends its
// end event (a message by name) to its own object, the way a closing animation hides its dialog.
//
// A state may also move its object's scale from `fromScale` to `toScale` over its length, which is
// the pop-in and pop-out of the dialogs. With `unscaled`, the animator runs on real time, for
// dialogs shown while the game is paused.
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

struct AnimatorState {
    std::string trigger;       ///< the trigger that starts this state
    float length = 0;          ///< seconds
    std::string endEvent;      ///< message sent to the object when the state ends ("" none)
    bool animateScale = false;
    Vec3 fromScale{1, 1, 1};
    Vec3 toScale{1, 1, 1};
    void Describe(FieldVisitor& v) {
        v.Field("trigger", trigger);
        v.Field("length", length);
        v.Field("endEvent", endEvent);
        v.Field("animateScale", animateScale);
        v.Field("fromScale", fromScale);
        v.Field("toScale", toScale);
    }
};

class Animator : public Component {
    TRAMBOLT_COMPONENT(Animator)
public:
    bool unscaled = false;
    std::vector<AnimatorState> states;

    void Describe(FieldVisitor& v) override {
        v.Field("unscaled", unscaled);
        v.Field("states", states);
    }
    void OnFrame() override;

    /// Starts the state of that trigger (a trigger no state knows is remembered and ignored).
    void SetTrigger(const std::string& name);
    const std::string& lastTrigger() const { return lastTrigger_; }
    /// The running state's trigger, "" when idle.
    const std::string& currentState() const { return current_ >= 0 ? states[current_].trigger : kNone; }
    float stateTime() const { return time_; }

private:
    static inline const std::string kNone;
    std::string lastTrigger_;
    int current_ = -1;
    float time_ = 0;
};

}  // namespace engine
