/*
 * Small helpers that let game code act on scene objects without checking first whether they exist.
 * Each resolves its reference or component, and does nothing or returns null or false when that is
 * missing. The label, image and child lookups build on one another, so a failed search can be
 * passed straight on to a setter.
 */
#include "game/state/scene_util.h"

#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace SceneUtil {

void Show(const engine::ObjectRef& object, bool active) {
    if (engine::Object* o = object.get()) o->SetActive(active);
}

// Reads only the object's own flag, so a hidden parent does not change the answer.
bool IsShown(const engine::ObjectRef& object) {
    engine::Object* o = object.get();
    return o && o->activeSelf();
}

void SetLabel(engine::Label* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// A missing Label arrives as null in the overload above, which ignores it.
void SetLabel(engine::Object* object, std::string text) {
    if (object) SetLabel(object->GetComponent<engine::Label>(), std::move(text));
}

void SetImageEnabled(engine::Object* object, bool enabled) {
    if (!object) return;
    if (auto* image = object->GetComponent<engine::Image>()) image->SetEnabled(enabled);
}

// A direct child wins over a deeper object of the same name, even one in an earlier branch.
engine::Object* ChildNamed(engine::Object* parent, std::string_view name) {
    if (!parent) return nullptr;
    if (engine::Object* child = parent->FindChild(name)) return child;
    return parent->FindDescendant(name);
}

void Trigger(engine::Object* object, const std::string& trigger) {
    if (!object) return;
    if (auto* animator = object->GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}

bool Answers(const engine::Object* object, std::string_view operation) {
    return object && object->Answers(operation);
}

engine::Object* PageCamera(const engine::ObjectRef& root) {
    engine::Object* o = root.get();
    return o ? o->FindChild("MainCamera") : nullptr;
}

void DestroyChildren(const engine::ObjectRef& parent) {
    engine::Object* o = parent.get();
    if (!o) return;
    // Destroying detaches at once, so walk a copy of the child list.
    std::vector<engine::Transform*> children = o->transform().children();
    for (engine::Transform* child : children) o->world().Destroy(&child->object());
}

}  // namespace SceneUtil
