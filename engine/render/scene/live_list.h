#pragma once
// Internal to the scene's render components: every live component of one type, in creation
// order, so that the render system finds them without walking the scene. A component joins at
// OnCreate and leaves when destroyed (or freed); the list holds those of every world, so readers
// filter by world.
#include <algorithm>
#include <vector>

namespace engine::render_scene {

template <class T>
std::vector<T*>& LiveList() {
    static std::vector<T*> list;
    return list;
}

/// A component's place in LiveList<T>; a member of the component.
template <class T>
class Membership {
public:
    Membership() = default;
    Membership(const Membership&) = delete;
    Membership& operator=(const Membership&) = delete;
    ~Membership() { Leave(); }

    void Join(T* component) {
        if (member_) return;
        member_ = component;
        LiveList<T>().push_back(component);
    }
    void Leave() {
        if (!member_) return;
        auto& list = LiveList<T>();
        list.erase(std::remove(list.begin(), list.end(), member_), list.end());
        member_ = nullptr;
    }

private:
    T* member_ = nullptr;
};

}  // namespace engine::render_scene
