#pragma once
// The animator of dialogs and panels: named triggers start states, and a state that ends sends its
// end event (a message by name) to its own object, the way a closing animation hides its dialog.
//
// A state may also move its object's scale from `fromScale` to `toScale` over its length, which is
// the pop-in and pop-out of the dialogs. With `unscaled`, the animator runs on real time, for
// dialogs shown while the game is paused.
//
// States have names (by default their trigger) so that code can start one directly (Play) and ask
// which one runs (IsInState). When a state ends, its `next` state, if any, starts at once; a state
// with `hold` stays current once it has reached its length (a backdrop that keeps covering the
// screen, a camera that has arrived) until a trigger or Play starts another.
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

struct AnimatorState {
    std::string trigger;       ///< the trigger that starts this state ("" none: reached by next or Play)
    std::string name;          ///< the state's name; "" means its trigger
    float length = 0;          ///< seconds
    std::string endEvent;      ///< message sent to the object when the state ends ("" none)
    std::string next;          ///< name of the state that follows this one ("" none: idle)
    bool hold = false;         ///< stays current after its length (its end event is sent once)
    bool animateScale = false;
    Vec3 fromScale{1, 1, 1};
    Vec3 toScale{1, 1, 1};
    void Describe(FieldVisitor& v) {
        v.Field("trigger", trigger);
        v.Field("name", name);
        v.Field("length", length, kDurationRange);
        v.Field("endEvent", endEvent);
        v.Field("next", next);
        v.Field("hold", hold);
        v.Field("animateScale", animateScale);
        v.Field("fromScale", fromScale);
        v.Field("toScale", toScale);
    }
    const std::string& StateName() const { return name.empty() ? trigger : name; }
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
    /// Starts the state of that name from its beginning (an unknown name is ignored).
    void Play(const std::string& stateName);
    /// Whether the running (or held) state has that name.
    bool IsInState(const std::string& stateName) const;
    /// The running state's trigger, "" when idle.
    const std::string& currentState() const { return current_ >= 0 ? states[current_].trigger : kNone; }
    float stateTime() const { return time_; }

private:
    void Start(int index);
    static inline const std::string kNone;
    bool ended_ = false;  // a held state has reached its length
    std::string lastTrigger_;
    int current_ = -1;
    float time_ = 0;
};

}  // namespace engine
