#pragma once
// The world: the objects of the current scene (plus those kept across scene changes and the
// templates), the clock, delayed calls, tasks and the systems (physics, animation, audio, render).
//
// One frame, in this order (Frame()):
//   physics steps as game time allows (each: OnStep of the components, then the systems' step:
//   integrate bodies, contacts and triggers) -> OnFrame -> due delayed calls -> tasks ->
//   OnAfterFrame -> animation -> audio -> render -> a requested scene change -> freeing destroyed
//   objects.
// Input is read by the caller before Frame(). Pending first ticks run before the steps and before
// OnFrame, so a component made during a frame is first ticked before its own first step or frame.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/object.h"
#include "engine/time/clock.h"
#include "engine/time/scheduler.h"

namespace engine {

class World;

/// An engine service driven by the frame: physics, animation, audio, rendering.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnPhysicsStep(World&, float /*stepSeconds*/) {}
    virtual void OnAnimate(World&, float /*deltaTime*/) {}
    virtual void OnAudio(World&, float /*deltaTime*/) {}
    virtual void OnRender(World&) {}
    /// Told before a destroyed object's memory goes (it has already left the scene).
    virtual void OnObjectDestroyed(Object&) {}
    /// Told before a scene is built (LoadScene, or at the end of a frame after LoadSceneAsync),
    /// while the scene before it, if any, is still there.
    virtual void OnSceneLoading(World&, const std::string& /*sceneName*/) {}
};

struct SceneLoadOperation {
    std::string sceneName;
    float progress = 0;  ///< 0 requested, 0.9 loading, 1 done
    bool isDone = false;
    std::string error;   ///< non-empty when the scene could not be built
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world being run (the last one made that still exists).
    static World* Current();

    /// Frames per second the window front end aims at (0: as fast as it can); headless runs ignore it.
    int targetFrameRate = 0;

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Scheduler& scheduler() { return scheduler_; }

    /// A new active object, as a root or as a child of `parent` (alive and of this world; otherwise a
    /// caller's mistake, and null).
    Object* CreateObject(std::string name, Transform* parent = nullptr);
    /// A new template object (outside the scene: never ticked, only copied). Its children made with
    /// CreateObject(name, &template->transform()) are templates too.
    Object* CreateTemplate(std::string name);
    /// Copies an object and its subtree. The copy is named after the original followed by "(Clone)",
    /// references inside the copied subtree point at the copies, and the copies' components are
    /// created (when active) before this returns. With `worldPositionStays` the copy takes the
    /// original's world placement, otherwise its local values under `parent`.
    Object* Instantiate(const Object& original, Transform* parent = nullptr, bool worldPositionStays = false);
    Object* Instantiate(const Object& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
    /// Destroys now: the object leaves child lists, searches and systems at once; its memory is freed at
    /// the end of the frame. With a delay (game time, >= 0), destroys then. Destroying an object or a
    /// component again does nothing; a null one, or one of another world, is a caller's mistake.
    void Destroy(Object* object, float delaySeconds = 0);
    void Destroy(Component* component);
    /// First active object of that name, depth first over the roots.
    Object* Find(std::string_view name) const;
    const std::vector<Object*>& roots() const { return roots_; }
    size_t ObjectCount() const { return owned_.size(); }

    /// Runs one frame (see the top of this file). Never from inside a frame; `realSeconds` >= 0.
    void Frame(float realSeconds);

    // Scenes.
    using SceneBuilder = std::function<bool(World&, const std::string& sceneName, std::string& error)>;
    void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
    /// Replaces the scene at the end of the next frame (objects kept across scene changes survive).
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string sceneName);
    /// Replaces the scene now; false with `error` set when the scene could not be built.
    bool LoadScene(const std::string& sceneName, std::string& error);
    const std::string& sceneName() const { return sceneName_; }
    const std::string& lastSceneError() const { return lastSceneError_; }

    // Systems.
    void AddSystem(std::unique_ptr<WorldSystem> system);
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    /// Runs the components' pending OnFirstTick (the frame does this itself; tests may call it).
    void RunFirstTicks();

private:
    friend class Object;
    friend class Component;
    friend class Transform;
    void Register(Component& c);
    /// `o` is alive and of this world.
    bool Owns(const Object& o) const;
    void DestroyComponent(Component& c);
    void DestroyTree(Object& o);
    void RemoveRoot(Object* o);
    void AddRoot(Object* o);
    void RunTasks();
    void ApplySceneChange();
    void FreeDestroyed();
    template <class Fn>
    void ForEachLive(std::vector<Component*>& list, uint8_t unusedBit, Fn&& fn);
    /// Something (made, created, enabled, or its object activated) may have made `c` ready for its
    /// first tick: the next RunFirstTicks looks at it.
    void FirstTickMayBeDue(Component& c);
    /// `c` may have become enabled and active: hooks it was parked from take it back.
    void Wake(Component& c);
    void TakeWoken(std::vector<Component*>& list, uint8_t unusedBit);

    Clock clock_;
    Scheduler scheduler_;
    std::unordered_map<Object*, std::unique_ptr<Object>> owned_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<Object*> roots_;
    std::vector<Component*> live_;  // creation order; null where destroyed until compacted
    // The components that may still use each per-frame hook, in creation order: a walk drops those
    // destroyed and those whose type turned out to leave the hook to its default.
    std::vector<Component*> stepHooks_, frameHooks_, afterFrameHooks_;
    // Components not yet first-ticked that may have become ready since the last look (made,
    // created, enabled, or their object activated), each once. Only these are looked at: a pool's
    // inactive objects wait without costing every later look.
    std::vector<Component*> firstTickCandidates_;
    bool anyDestroyed_ = false;  // since the last FreeDestroyed
    // Parked components that may have become enabled and active, each once.
    std::vector<Component*> woken_;
    // The walk of a hook list under way: its hook, the creation rank of the component it is at, and
    // the components woken ahead of it, in creation order, from lateNext on still to be met.
    struct Walk {
        bool active = false;
        uint8_t bit = 0;
        uint64_t at = 0;
        std::vector<Component*> late;
        size_t lateNext = 0;
    } walk_;
    bool inFrame_ = false;  // Frame() is running
    uint64_t nextSequence_ = 1;
    std::vector<Ref<Component>> taskOwners_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    SceneBuilder sceneBuilder_;
    std::shared_ptr<SceneLoadOperation> pendingScene_;
    std::string sceneName_;
    std::string lastSceneError_;
    int nextInstanceId_ = 1;
    World* previous_ = nullptr;
    LifeToken life_;
};

}  // namespace engine
