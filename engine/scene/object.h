#pragma once
// Scene objects: a name, a layer, an active flag, a transform with ordered children, and components.
// The world owns every object; others hold Ref<Object> (null once destroyed) or plain pointers that
// stay valid until the end of the frame in which the object was destroyed.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class World;

class Object {
public:
    Object(World* world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    int instanceId() const { return instanceId_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }
    Object* parentObject() const;

    /// The object's own flag ("is shown").
    bool activeSelf() const { return activeSelf_; }
    /// Its own flag and every ancestor's.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    /// A template lives outside the scene: it is never ticked and exists only to be copied.
    bool isTemplate() const { return isTemplate_; }
    bool isDestroyed() const { return destroyed_; }
    /// Kept when the world changes scene (the object must be a root or under one that is kept).
    void DontDestroyOnLoad() { persistent_ = true; }
    bool persistent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        return Attach(std::move(c)) ? raw : nullptr;
    }
    /// Adds a registered component by type name; null when the name is unknown. Adding a component
    /// to a destroyed object is a caller's mistake (null).
    Component* AddComponentByName(std::string_view typeName);
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (T* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (T* t = As<T>(c.get())) out.push_back(t);
        return out;
    }
    /// First component of type T on this object or a descendant, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->object().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Sends a message: every component here (enabled or not) that exposes an operation of that name
    /// runs it, in order. A message that nothing here answers is a caller's mistake (logged once per
    /// name in release); a caller for which that is a normal case asks Answers or uses TrySendMessage.
    void SendMessage(std::string_view name, const MessageArg& arg = {});
    /// The same, but a message nothing answers is no mistake. Returns whether anything answered.
    bool TrySendMessage(std::string_view name, const MessageArg& arg = {});
    /// Whether a component here (not destroyed) exposes an operation of that name.
    bool Answers(std::string_view name) const;

    /// Depth-first search of the descendants by name, in child order.
    Object* FindDescendant(std::string_view name) const;
    /// Direct child by name (or a "/" path); null when absent.
    Object* FindChild(std::string_view path) const;
    /// Path of names from the root, joined with "/".
    std::string Path() const;

    const LifeToken& Life() const { return life_; }

private:
    /// `c` as a T, or null. A final component type with its registered name is told by that name:
    /// the same answer as a dynamic cast (nothing derives from it), without the cost of one, which
    /// compares type names for each class on the way (the UI looks up several types on every
    /// widget twice a frame).
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T> && requires { T::kTypeName; }) {
            return c->TypeName() == T::kTypeName ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }

    friend class World;
    friend class Transform;
    /// False (and `c` dropped) when this object is destroyed.
    bool Attach(std::unique_ptr<Component> c);
    void RunCreate(Component& c);
    /// Recomputes the cached activation of this subtree and runs the enable / disable hooks.
    void RefreshActivation();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int instanceId_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // cached: own flag and every ancestor's; false for templates
    bool isTemplate_ = false;
    bool persistent_ = false;
    bool destroyed_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    LifeToken life_;
};

}  // namespace engine
