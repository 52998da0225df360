#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/scene/field_tape.h"
#include "engine/scene/registry.h"
#include "engine/time/task.h"

namespace engine {

namespace {
World* gCurrent = nullptr;
}

World::World() : previous_(gCurrent) {
    gCurrent = this;
    TaskClock::Install(&clock_);
}

World::~World() {
    // Tell every component it goes, then free; components may still look at the world meanwhile.
    auto roots = roots_;
    for (Object* r : roots) DestroyTree(*r);
    for (auto& [ptr, owned] : owned_)
        if (!ptr->destroyed_) DestroyTree(*ptr);
    live_.clear();
    stepHooks_.clear();
    frameHooks_.clear();
    afterFrameHooks_.clear();
    firstTickCandidates_.clear();
    woken_.clear();
    taskOwners_.clear();
    graveyard_.clear();
    for (auto& [ptr, owned] : owned_) owned->components_.clear();
    owned_.clear();
    systems_.clear();
    if (gCurrent == this) {
        gCurrent = previous_;
        TaskClock::Install(gCurrent ? &gCurrent->clock_ : nullptr);
    }
}

World* World::Current() { return gCurrent; }

void World::AddRoot(Object* o) {
    if (std::find(roots_.begin(), roots_.end(), o) == roots_.end()) roots_.push_back(o);
}

void World::RemoveRoot(Object* o) { roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end()); }

bool World::Owns(const Object& o) const { return o.world_ == this && !o.destroyed_; }

Object* World::CreateObject(std::string name, Transform* parent) {
    if (!Check(!parent || Owns(parent->object()), "CreateObject: the parent is destroyed or belongs to another world"))
        return nullptr;
    auto owned = std::make_unique<Object>(this, std::move(name));
    Object* o = owned.get();
    owned_.emplace(o, std::move(owned));
    if (parent) {
        o->isTemplate_ = parent->object().isTemplate_;
        o->transform_.parent_ = parent;
        parent->children_.push_back(&o->transform_);
    } else {
        AddRoot(o);
    }
    o->activeInHierarchy_ = !o->isTemplate_ && (!parent || parent->object().activeInHierarchy_);
    return o;
}

Object* World::CreateTemplate(std::string name) {
    auto owned = std::make_unique<Object>(this, std::move(name));
    Object* o = owned.get();
    owned_.emplace(o, std::move(owned));
    o->isTemplate_ = true;
    o->activeInHierarchy_ = false;
    return o;
}

void World::Register(Component& c) {
    c.sequence_ = nextSequence_++;
    live_.push_back(&c);
    stepHooks_.push_back(&c);
    frameHooks_.push_back(&c);
    afterFrameHooks_.push_back(&c);
    FirstTickMayBeDue(c);
}

void World::FirstTickMayBeDue(Component& c) {
    if (c.firstTickQueued_ || c.firstTickDone_) return;
    c.firstTickQueued_ = true;
    firstTickCandidates_.push_back(&c);
}

Object* World::Instantiate(const Object& original, Transform* parent, bool worldPositionStays) {
    if (!Check(!original.destroyed_, "Instantiate: the original is destroyed")) return nullptr;
    if (!Check(!parent || Owns(parent->object()), "Instantiate: the parent is destroyed or belongs to another world"))
        return nullptr;
    std::unordered_map<Object*, Object*> objects;
    std::unordered_map<Component*, Component*> components;
    std::vector<std::pair<Component*, Component*>> pairs;
    const bool asTemplate = parent && parent->object().isTemplate_;  // a copy inside a template is a template

    // 1. The copied tree, made inactive-looking so that nothing is created before the fields are set.
    std::function<Object*(const Object&, Transform*)> copyTree = [&](const Object& src, Transform* under) {
        auto owned = std::make_unique<Object>(this, src.name_);
        Object* o = owned.get();
        owned_.emplace(o, std::move(owned));
        o->tag_ = src.tag_;
        o->layer_ = src.layer_;
        o->activeSelf_ = src.activeSelf_;
        o->activeInHierarchy_ = false;
        o->isTemplate_ = asTemplate;
        o->transform_.localPosition_ = src.transform_.localPosition_;
        o->transform_.localRotation_ = src.transform_.localRotation_;
        o->transform_.localScale_ = src.transform_.localScale_;
        if (under) {
            o->transform_.parent_ = under;
            under->children_.push_back(&o->transform_);
        }
        objects[const_cast<Object*>(&src)] = o;
        for (const auto& sc : src.components_) {
            if (sc->destroyed_) continue;
            auto made = ComponentRegistry::Global().Make(sc->TypeName());
            if (!made) {
                Log::Error("cannot copy component " + std::string(sc->TypeName()) + " of " + src.Path() +
                           ": the type is not registered");
                continue;
            }
            made->object_ = o;
            made->enabled_ = sc->enabled_;
            components[sc.get()] = made.get();
            pairs.emplace_back(sc.get(), made.get());
            o->components_.push_back(std::move(made));
        }
        for (Transform* child : src.transform_.children_) copyTree(child->object(), &o->transform_);
        return o;
    };
    Object* root = copyTree(original, nullptr);
    root->name_ = original.name_ + "(Clone)";

    // 2. Fields, with references into the copied subtree sent to the copies.
    auto remapObject = [&](Object* o) {
        auto it = objects.find(o);
        return it != objects.end() ? it->second : o;
    };
    auto remapComponent = [&](Component* c) {
        auto it = components.find(c);
        return it != components.end() ? it->second : c;
    };
    FieldTape tape;
    for (auto [src, dst] : pairs) {
        tape.Record(*src);
        tape.Replay(*dst, remapObject, remapComponent);
    }

    // 3. Placement, then registration and creation, top-down.
    if (parent) {
        root->transform_.parent_ = parent;
        parent->children_.push_back(&root->transform_);
    } else {
        AddRoot(root);
    }
    if (worldPositionStays) {
        Vec3 wp = original.transform_.position();
        Quat wr = original.transform_.rotation();
        root->transform_.localPosition_ = parent ? parent->InverseTransformPoint(wp) : wp;
        root->transform_.localRotation_ = parent ? parent->rotation().Inverse() * wr : wr;
    }
    root->transform_.dirty_ = false;
    root->transform_.MarkDirty();
    std::function<void(Object&)> registerTree = [&](Object& o) {
        for (auto& c : o.components_) Register(*c);
        for (Transform* child : o.transform_.children_) registerTree(child->object());
    };
    if (asTemplate) return root;
    registerTree(*root);
    root->activeInHierarchy_ = false;
    root->RefreshActivation();
    return root;
}

Object* World::Instantiate(const Object& original, Vec3 position, Quat rotation, Transform* parent) {
    Object* o = Instantiate(original, parent, false);
    if (!o) return nullptr;
    o->transform_.SetPosition(position);
    o->transform_.SetRotation(rotation);
    return o;
}

void World::DestroyComponent(Component& c) {
    if (c.destroyed_) return;
    // Disabled first (as a deactivation would), then told it is destroyed; its delayed calls and
    // tasks go with it. Freed with the dead components at the end of the frame (FreeDestroyed).
    if (c.enabledNotified_) {
        c.enabledNotified_ = false;
        c.OnDisable();
    }
    if (c.created_) c.OnDestroyed();
    c.destroyed_ = true;
    c.tasks_.clear();
    c.life_.End();
    scheduler_.CancelAll(&c);
    anyDestroyed_ = true;
}

void World::DestroyTree(Object& o) {
    if (o.destroyed_) return;
    auto children = o.transform_.children_;
    for (Transform* c : children) DestroyTree(c->object());
    for (size_t i = 0; i < o.components_.size(); ++i) DestroyComponent(*o.components_[i]);
    anyDestroyed_ = true;  // also for an object without components: its memory waits in the graveyard
    o.destroyed_ = true;
    o.activeInHierarchy_ = false;
    o.life_.End();
    for (auto& s : systems_) s->OnObjectDestroyed(o);
}

void World::Destroy(Object* object, float delaySeconds) {
    if (!Check(object != nullptr, "Destroy: no object")) return;
    if (!Check(object->world_ == this, "Destroy: the object belongs to another world")) return;
    // Destroying twice is allowed: a delayed destroy may find its object already gone with its scene.
    if (object->destroyed_) return;
    if (!Check(delaySeconds >= 0, "Destroy: the delay is negative or NaN")) return;
    if (delaySeconds > 0) {
        scheduler_.Add(object, object->Life().Watch(), "Destroy", clock_, delaySeconds, 0,
                       [this, object] { Destroy(object, 0); });
        return;
    }
    DestroyTree(*object);
    if (object->transform_.parent_) object->transform_.DetachFromParent();
    else RemoveRoot(object);
    // The subtree's memory goes at the end of the frame.
    std::function<void(Object&)> bury = [&](Object& o) {
        for (Transform* c : o.transform_.children_) bury(c->object());
        auto it = owned_.find(&o);
        if (it != owned_.end()) {
            graveyard_.push_back(std::move(it->second));
            owned_.erase(it);
        }
    };
    bury(*object);
}

void World::Destroy(Component* c) {
    if (!Check(c != nullptr, "Destroy: no component")) return;
    if (!Check(c->object_ && c->object_->world_ == this, "Destroy: the component belongs to another world")) return;
    DestroyComponent(*c);
}

namespace {

// The first active object of that name in `o`'s active subtree, depth first.
Object* FindActiveIn(Object& o, std::string_view name) {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (Transform* c : o.transform().children())
        if (Object* f = FindActiveIn(c->object(), name)) return f;
    return nullptr;
}

}  // namespace

Object* World::Find(std::string_view name) const {
    for (Object* r : roots_)
        if (Object* f = FindActiveIn(*r, name)) return f;
    return nullptr;
}

namespace {

bool BySequence(const Component* a, const Component* b) { return a->Sequence() < b->Sequence(); }

}  // namespace

void World::Wake(Component& c) {
    if (!c.parkedHooks_) return;
    // Woken ahead of a walk of one of its hooks: the walk meets it at its place in creation order,
    // as it would have had it never left the walk's list.
    if (walk_.active && (c.parkedHooks_ & walk_.bit) && c.sequence_ > walk_.at) {
        c.parkedHooks_ = static_cast<uint8_t>(c.parkedHooks_ & ~walk_.bit);
        auto& late = walk_.late;
        late.insert(std::upper_bound(late.begin() + static_cast<std::ptrdiff_t>(walk_.lateNext), late.end(), &c,
                                     BySequence),
                    &c);
    }
    if (c.parkedHooks_ && !c.wakeQueued_) {
        c.wakeQueued_ = true;
        woken_.push_back(&c);
    }
}

void World::TakeWoken(std::vector<Component*>& list, uint8_t bit) {
    if (woken_.empty()) return;
    // Those woken that are enabled and active now rejoin the list; the others (disabled or
    // deactivated again since) stay parked until they are woken again.
    std::vector<Component*> back;
    std::erase_if(woken_, [&](Component* c) {
        if (c->destroyed_ || !c->enabled_ || !c->object_->activeInHierarchy_) {
            c->wakeQueued_ = false;
            return true;
        }
        if (c->parkedHooks_ & bit) {
            c->parkedHooks_ = static_cast<uint8_t>(c->parkedHooks_ & ~bit);
            back.push_back(c);
        }
        if (c->parkedHooks_) return false;
        c->wakeQueued_ = false;
        return true;
    });
    if (back.empty()) return;
    std::sort(back.begin(), back.end(), BySequence);
    std::vector<Component*> merged;
    merged.reserve(list.size() + back.size());
    std::merge(list.begin(), list.end(), back.begin(), back.end(), std::back_inserter(merged), BySequence);
    list.swap(merged);
}

template <class Fn>
void World::ForEachLive(std::vector<Component*>& list, uint8_t unusedBit, Fn&& fn) {
    // The list holds the components that may use the hook, in creation order. A walk leaves out for
    // good those destroyed and those whose type leaves the hook to its default (known once it has
    // been called), and parks those that are disabled or on an inactive object: they come back
    // (Wake) when they are enabled or their object is activated. Components made during the walk
    // wait for the next walk.
    TakeWoken(list, unusedBit);
    const size_t n = list.size();
    std::vector<Component*> next;
    next.reserve(n);
    walk_.active = true;
    walk_.bit = unusedBit;
    walk_.at = 0;
    walk_.late.clear();
    walk_.lateNext = 0;
    auto visit = [&](Component* c) {
        if (c->destroyed_ || (c->unusedHooks_ & unusedBit)) return;
        if (!c->enabled_ || !c->object_->activeInHierarchy_) {
            c->parkedHooks_ = static_cast<uint8_t>(c->parkedHooks_ | unusedBit);
            return;
        }
        next.push_back(c);
        walk_.at = c->sequence_;
        if (c->firstTickDone_) fn(*c);
    };
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        while (walk_.lateNext < walk_.late.size() && walk_.late[walk_.lateNext]->sequence_ < c->sequence_)
            visit(walk_.late[walk_.lateNext++]);
        visit(c);
    }
    while (walk_.lateNext < walk_.late.size()) visit(walk_.late[walk_.lateNext++]);
    walk_.active = false;
    walk_.late.clear();
    for (size_t i = n; i < list.size(); ++i) next.push_back(list[i]);
    list.swap(next);
}

void World::RunFirstTicks() {
    // The candidates are ticked in creation order, as a walk of every waiting component would meet
    // them. A first tick may make further components or ready others: those later in creation
    // order than the one ticking are met in this same walk, earlier ones in the next call.
    if (firstTickCandidates_.empty()) return;
    std::vector<Component*> walk;
    walk.swap(firstTickCandidates_);
    std::sort(walk.begin(), walk.end(), BySequence);
    std::vector<Component*> later;  // for the next call
    for (size_t i = 0; i < walk.size(); ++i) {
        Component* c = walk[i];
        c->firstTickQueued_ = false;
        if (!c->destroyed_ && !c->firstTickDone_ && c->created_ && c->enabled_ && c->object_->activeInHierarchy_) {
            c->firstTickDone_ = true;
            c->OnFirstTick();
        }
        if (firstTickCandidates_.empty()) continue;
        for (Component* added : firstTickCandidates_) {
            if (added->sequence_ < c->sequence_) {
                later.push_back(added);
                continue;
            }
            walk.insert(std::upper_bound(walk.begin() + static_cast<std::ptrdiff_t>(i) + 1, walk.end(), added, BySequence),
                        added);
        }
        firstTickCandidates_.clear();
    }
    firstTickCandidates_ = std::move(later);
}

void World::RunTasks() {
    size_t n = taskOwners_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = taskOwners_[i].get();
        if (!c || c->destroyed_) continue;
        // Index loop: a resumed task may start another task on the same owner.
        for (size_t t = 0; t < c->tasks_.size(); ++t) c->tasks_[t].Poll();
        if (c->destroyed_) continue;
        std::erase_if(c->tasks_, [](const Task& t) { return t.Done(); });
    }
    std::erase_if(taskOwners_, [](const Ref<Component>& r) { return !r || r->tasks_.empty(); });
    // One entry per owner is enough.
    std::vector<Ref<Component>> unique;
    for (auto& r : taskOwners_)
        if (std::find(unique.begin(), unique.end(), r) == unique.end()) unique.push_back(r);
    taskOwners_ = std::move(unique);
}

void World::Frame(float realSeconds) {
    // A hook that runs a frame of its own would walk the lists the frame is walking.
    if (!Check(!inFrame_, "Frame: called from inside a frame")) return;
    if (!Check(std::isfinite(realSeconds) && realSeconds >= 0, "Frame: the frame time is negative or not finite"))
        return;
    inFrame_ = true;
    int steps = clock_.BeginFrame(realSeconds);
    RunFirstTicks();
    for (int s = 0; s < steps; ++s) {
        clock_.fixedTime += clock_.fixedDeltaTime;
        ForEachLive(stepHooks_, Component::kUnusedStep, [](Component& c) { c.OnStep(); });
        for (auto& sys : systems_) sys->OnPhysicsStep(*this, clock_.fixedDeltaTime);
        RunFirstTicks();
    }
    ForEachLive(frameHooks_, Component::kUnusedFrame, [](Component& c) { c.OnFrame(); });
    scheduler_.Run(clock_);
    RunTasks();
    RunFirstTicks();
    ForEachLive(afterFrameHooks_, Component::kUnusedAfterFrame, [](Component& c) { c.OnAfterFrame(); });
    for (auto& sys : systems_) sys->OnAnimate(*this, clock_.deltaTime);
    for (auto& sys : systems_) sys->OnAudio(*this, clock_.deltaTime);
    for (auto& sys : systems_) sys->OnRender(*this);
    ApplySceneChange();
    FreeDestroyed();
    ++clock_.frameCount;
    inFrame_ = false;
}

void World::FreeDestroyed() {
    if (!anyDestroyed_) return;  // nothing to free: the graveyard fills only with destroyed objects
    anyDestroyed_ = false;
    // While every destroyed component is still in memory: drop it from the live lists, and remember
    // the living objects that lost a component of their own.
    auto destroyed = [](const Component* c) { return c->destroyed_; };
    std::erase_if(stepHooks_, destroyed);
    std::erase_if(frameHooks_, destroyed);
    std::erase_if(afterFrameHooks_, destroyed);
    std::erase_if(firstTickCandidates_, destroyed);
    std::erase_if(woken_, destroyed);
    std::vector<Object*> touched;
    for (Component*& c : live_) {
        if (!c || !c->destroyed_) continue;
        if (!c->object_->destroyed_) touched.push_back(c->object_);
        c = nullptr;
    }
    std::erase_if(live_, [](Component* c) { return c == nullptr; });
    for (Object* o : touched)
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    graveyard_.clear();
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(std::string sceneName) {
    pendingScene_ = std::make_shared<SceneLoadOperation>();
    pendingScene_->sceneName = std::move(sceneName);
    pendingScene_->progress = 0.9f;
    return pendingScene_;
}

void World::ApplySceneChange() {
    if (!pendingScene_) return;
    auto op = std::move(pendingScene_);
    pendingScene_.reset();
    std::string error;
    if (!LoadScene(op->sceneName, error)) op->error = error;
    op->progress = 1.0f;
    op->isDone = true;
}

bool World::LoadScene(const std::string& sceneName, std::string& error) {
    if (!sceneBuilder_) {
        error = "no scene builder is installed";
        lastSceneError_ = error;
        return false;
    }
    for (auto& sys : systems_) sys->OnSceneLoading(*this, sceneName);
    auto roots = roots_;
    for (Object* r : roots)
        if (!r->persistent_) Destroy(r);
    sceneName_ = sceneName;
    bool ok = sceneBuilder_(*this, sceneName, error);
    if (!ok) lastSceneError_ = error;
    return ok;
}

void World::AddSystem(std::unique_ptr<WorldSystem> system) {
    if (!Check(system != nullptr, "AddSystem: no system")) return;
    systems_.push_back(std::move(system));
}

}  // namespace engine
