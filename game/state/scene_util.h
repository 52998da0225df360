#pragma once
// Scene operations the game's parts share: showing and hiding by reference, labels and images by
// the object that carries them, animator triggers, finding a named child, and the questions "does
// anything here answer this operation" and "where is this page's camera". Each takes null
// references quietly.
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/fields.h"
#include "engine/scene/object.h"

namespace engine {
class Label;
}  // namespace engine

namespace SceneUtil {

/// SetActive on the referenced object, when there is one.
void Show(const engine::ObjectRef& object, bool active);
/// Whether the referenced object exists and is shown (its own flag).
bool IsShown(const engine::ObjectRef& object);
void SetLabel(engine::Label* label, std::string text);
/// The text of the Label on `object` (nothing without one).
void SetLabel(engine::Object* object, std::string text);
inline void SetLabel(const engine::ObjectRef& object, std::string text) { SetLabel(object.get(), std::move(text)); }
/// Enables or disables the Image on `object` (nothing without one).
void SetImageEnabled(engine::Object* object, bool enabled);
/// `parent`'s child named `name`, or else its first descendant of that name; null when none (or no parent).
engine::Object* ChildNamed(engine::Object* parent, std::string_view name);
/// Fires the trigger on the first Animator of `object`.
void Trigger(engine::Object* object, const std::string& trigger);
/// Whether some component on `object` has an operation of that name.
bool Answers(const engine::Object* object, std::string_view operation);
/// The page root's child "MainCamera", which carries the page's controller.
engine::Object* PageCamera(const engine::ObjectRef& root);
/// Destroys every child of the referenced object.
void DestroyChildren(const engine::ObjectRef& parent);

/// The component T on `parent`'s child named `child` (or, when no direct child has that name, on
/// the first descendant that has it); null when there is none.
template <class T>
T* ChildComponent(engine::Object& parent, std::string_view child) {
    engine::Object* o = ChildNamed(&parent, child);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace SceneUtil
