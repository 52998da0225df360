#pragma once
// A world with a physics system, functions that make boxes and bodies, and a component that logs every callback.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace physics_test {

using namespace engine;

/// Logs "enter:Other", "exit:Other", "trigger-enter:Other", "trigger-exit:Other" into `log`.
class EventLog : public Component {
    TRAMBOLT_COMPONENT(EventLog)
public:
    std::vector<std::string>* log = nullptr;
    std::vector<Contact> enters;

    void OnContactEnter(const Contact& c) override {
        enters.push_back(c);
        Note("enter:" + c.otherObject->name());
    }
    void OnContactExit(const Contact& c) override { Note("exit:" + c.otherObject->name()); }
    void OnTriggerEnter(Collider& c) override { Note("trigger-enter:" + c.object().name()); }
    void OnTriggerExit(Collider& c) override { Note("trigger-exit:" + c.object().name()); }

private:
    void Note(std::string s) {
        if (log) log->push_back(object().name() + " " + s);
    }
};

/// Moves its object by `perStep` before every physics step (the way the track and barriers move).
class Mover : public Component {
    TRAMBOLT_COMPONENT(Mover)
public:
    Vec3 perStep;
    void OnStep() override { transform().Translate(perStep); }
};

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() {
        world.AddSystem(std::make_unique<PhysicsWorld>());
        physics = world.GetSystem<PhysicsWorld>();
    }

    /// A static box collider: object at `center`, collider of `size`, with an event log.
    Object* Box(const std::string& name, Vec3 center, Vec3 size, Object* parent = nullptr, bool trigger = false) {
        Object* o = world.CreateObject(name, parent ? &parent->transform() : nullptr);
        o->transform().SetPosition(center);
        auto* c = o->AddComponent<BoxCollider>();
        c->SetSize(size);
        c->isTrigger = trigger;
        o->AddComponent<EventLog>()->log = &log;
        return o;
    }
    /// A dynamic body with a box of `size`; moves only in x and y, like the hero.
    Rigidbody* Body(const std::string& name, Vec3 center, Vec3 size = {1, 1, 1}) {
        Object* o = Box(name, center, size);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->freezePositionZ = true;
        rb->freezeRotation = true;
        return rb;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02f);
    }
    static Vec3 Pos(const Component* c) { return c->transform().position(); }

    std::vector<std::string> log;
    World world;
    PhysicsWorld* physics = nullptr;
};

}  // namespace physics_test
