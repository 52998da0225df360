/*
 * Carries components through attaching, creation, enabling and disabling as their object's own
 * flag and its place in the tree change. Attach registers a component with the world and creates
 * it at once on an active object; otherwise creation waits until RefreshActivation finds the
 * object active. SetActive and Transform::SetParent both end in RefreshActivation, which works
 * from the parent down and uses enabledNotified_ to pair OnEnable with OnDisable. Hooks can
 * re-enter this code, so each state flag is set before its hook is called.
 */
#include "engine/scene/object.h"

#include "engine/core/check.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace engine {

Object::Object(World* world, std::string name)
    : world_(world), name_(std::move(name)), instanceId_(world->nextInstanceId_++), transform_(*this) {}

Object::~Object() { life_.End(); }

Object* Object::parentObject() const {
    return transform_.parent() ? &transform_.parent()->object() : nullptr;
}

bool Object::persistent() const {
    for (const Object* o = this; o; o = o->parentObject())
        if (o->persistent_) return true;
    return false;
}

void Object::SetActive(bool value) {
    if (activeSelf_ == value || destroyed_) return;
    activeSelf_ = value;
    RefreshActivation();
}

void Object::RunCreate(Component& c) {
    if (c.created_ || c.destroyed_) return;
    // Set before OnCreate, so a hook that leads back here cannot create the component twice.
    c.created_ = true;
    world_->FirstTickMayBeDue(c);
    c.OnCreate();
    // Tested after the hook, since OnCreate may itself destroy the component or already have
    // caused its OnEnable.
    if (!c.destroyed_ && c.IsActiveAndEnabled() && !c.enabledNotified_) {
        c.enabledNotified_ = true;
        c.OnEnable();
    }
}

void Object::RefreshActivation() {
    // Reads the parent's cached flag, so a parent must be refreshed before its children.
    bool now = !isTemplate_ && !destroyed_ && activeSelf_ && (!parentObject() || parentObject()->activeInHierarchy_);
    bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed) {
        // Components are told in order; one may change the scene, so walk by index.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.destroyed_) continue;
            if (now) {
                // The first-tick walk drops candidates that are inactive when it meets them, so
                // one still waiting has to be queued again.
                if (!c.firstTickDone_) world_->FirstTickMayBeDue(c);
                world_->Wake(c);
                if (!c.created_) RunCreate(c);
                else if (c.enabled_ && !c.enabledNotified_) {
                    c.enabledNotified_ = true;
                    c.OnEnable();
                }
            } else if (c.enabledNotified_) {
                c.enabledNotified_ = false;
                c.OnDisable();
            }
        }
    }
    // Children may have changed even when this object did not (a re-parented subtree).
    auto children = transform_.children();
    // The list is a copy because hooks run below may re-parent or add children.
    for (Transform* child : children) child->object().RefreshActivation();
}

bool Object::Attach(std::unique_ptr<Component> c) {
    // It would never be created, ticked or freed with the others.
    if (!Check(!destroyed_, "AddComponent: the object is destroyed")) return false;
    Component& ref = *c;
    ref.object_ = this;
    components_.push_back(std::move(c));
    // A template's components stay in its list for copying, but the world never learns of them and
    // no hook runs.
    if (isTemplate_) return true;
    // Registered before creation, so the component has its sequence number and is in the hook
    // lists when OnCreate runs.
    world_->Register(ref);
    if (activeInHierarchy_) RunCreate(ref);
    return true;
}

Component* Object::AddComponentByName(std::string_view typeName) {
    auto c = ComponentRegistry::Global().Make(typeName);
    if (!c) return nullptr;
    Component* raw = c.get();
    return Attach(std::move(c)) ? raw : nullptr;
}

void Object::SendMessage(std::string_view name, const MessageArg& arg) {
    if (TrySendMessage(name, arg)) return;
    Mistake("SendMessage: nothing on '" + Path() + "' answers '" + std::string(name) + "'", name);
}

bool Object::TrySendMessage(std::string_view name, const MessageArg& arg) {
    // Results are gathered with |=, which does not short-circuit: later components are called even
    // after one has answered.
    bool any = false;
    // By index: an operation may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->destroyed_) any |= components_[i]->CallByName(name, arg);
    return any;
}

bool Object::Answers(std::string_view name) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && c->HasCall(name)) return true;
    return false;
}

Object* Object::FindDescendant(std::string_view name) const {
    for (Transform* child : transform_.children()) {
        if (child->object().name() == name) return &child->object();
        if (Object* found = child->object().FindDescendant(name)) return found;
    }
    return nullptr;
}

Object* Object::FindChild(std::string_view path) const {
    Transform* t = transform_.Find(path);
    // Find gives back its starting transform for an empty path; that is not a child, so it becomes
    // null.
    return t && t != &transform_ ? &t->object() : nullptr;
}

std::string Object::Path() const {
    return parentObject() ? parentObject()->Path() + "/" + name_ : name_;
}

}  // namespace engine
