#pragma once
// Components: the behaviour attached to scene objects. The world calls the hooks at fixed moments:
//
//   OnCreate      once, when the component first exists on an object that is active in the
//                 hierarchy (inside the add or copy call, or at the object's first activation)
//   OnEnable      after OnCreate, and each time the component becomes active and enabled again
//   OnFirstTick   once, before the component's first OnStep or OnFrame
//   OnStep        each physics step (none while the time scale is 0)
//   OnFrame       each frame, also while the time scale is 0
//   OnAfterFrame  each frame, after every OnFrame and the due delayed calls and tasks
//   OnDisable     when the component or its object stops being active and enabled
//   OnDestroyed   once, when the component or its object is destroyed
//
// Components are called in the order they were created. Delayed calls and tasks belong to the
// component and die with it.
//
// The default OnStep, OnFrame and OnAfterFrame do nothing and also tell the world that the
// component's type has no use for that hook, after which the world stops calling it for that
// component: a scene holds thousands of components and few of them move each frame. An override
// therefore never calls the default one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/fields.h"
#include "engine/time/task.h"

namespace engine {

class Object;
class Transform;
class World;
class Collider;
struct Contact;

/// The argument of a message or a button's wired call.
using MessageArg = std::variant<std::monostate, int, float, bool, std::string, Object*, Component*>;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    /// The registered type name, as content writes it.
    virtual std::string_view TypeName() const = 0;
    /// Lists the fields that content sets and copies carry over.
    virtual void Describe(FieldVisitor&) {}

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstTick() {}
    virtual void OnStep() { unusedHooks_ |= kUnusedStep; }
    virtual void OnFrame() { unusedHooks_ |= kUnusedFrame; }
    virtual void OnAfterFrame() { unusedHooks_ |= kUnusedAfterFrame; }
    virtual void OnDisable() {}
    virtual void OnDestroyed() {}
    virtual void OnContactEnter(const Contact&) {}
    virtual void OnContactExit(const Contact&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    /// The application lost (true) or regained (false) the focus.
    virtual void OnApplicationPause(bool) {}

    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    /// Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Named operations, reachable by delayed calls, messages and wired buttons.
    /// Calls the named operation after `seconds` (>= 0) of game time. A name this component never
    /// exposed is a caller's mistake (nothing is scheduled; logged once per name in release).
    void Invoke(std::string_view name, float seconds);
    /// The same, except that from inside a delayed call `seconds` count from the point that call was
    /// due rather than from the frame that ran it: a chain of such calls ends on the sum of its
    /// delays however long the frames are (with frames that land on every due point, as fixed
    /// frames on whole multiples of their length do, it is the same as Invoke).
    void InvokeAfterDue(std::string_view name, float seconds);
    /// The same as Invoke, then every `period` (> 0) seconds until cancelled.
    void InvokeRepeating(std::string_view name, float firstDelay, float period);
    /// Cancelling or asking about a name that was never scheduled (or never exposed) is no mistake:
    /// nothing is pending under it.
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;
    /// Runs the named operation now; false when this component has none of that name.
    bool CallByName(std::string_view name, const MessageArg& arg = {});
    bool HasCall(std::string_view name) const;

    /// Starts a task owned by this component (it runs at once up to its first wait).
    void StartTask(Task task);
    size_t RunningTasks() const;

    const LifeToken& Life() const { return life_; }
    /// Rank in the order of creation in its world (0 for a template's component).
    uint64_t Sequence() const { return sequence_; }

protected:
    /// Makes an operation reachable by name. Register in the constructor.
    void Expose(std::string name, std::function<void()> fn);
    void Expose(std::string name, std::function<void(const MessageArg&)> fn);

private:
    friend class World;
    friend class Object;
    /// Whether this component exposes `name`; reports a caller's mistake of `caller` when not.
    bool Exposes(std::string_view name, std::string_view caller) const;
    struct NamedCall {
        std::string name;
        std::function<void(const MessageArg&)> fn;
    };
    // Hooks left to their defaults (see the top of this file), as found when first called.
    static constexpr uint8_t kUnusedStep = 1, kUnusedFrame = 2, kUnusedAfterFrame = 4;
    Object* object_ = nullptr;
    uint8_t unusedHooks_ = 0;
    uint8_t parkedHooks_ = 0;  // hooks whose walk left it out while disabled or inactive
    bool wakeQueued_ = false;  // in the world's list of woken components
    bool firstTickQueued_ = false;  // in the world's list of first-tick candidates
    uint64_t sequence_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool enabledNotified_ = false;  // OnEnable ran more recently than OnDisable
    bool firstTickDone_ = false;
    bool destroyed_ = false;
    std::unique_ptr<std::vector<NamedCall>> calls_;
    std::vector<Task> tasks_;
    LifeToken life_;
};

/// Puts `static constexpr std::string_view kTypeName` and TypeName() into a component class.
#define TRAMBOLT_COMPONENT(Type)                                  \
public:                                                           \
    static constexpr std::string_view kTypeName = #Type;          \
    std::string_view TypeName() const override { return kTypeName; }

}  // namespace engine
