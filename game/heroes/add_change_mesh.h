#pragma once
// AddChangeMesh: on its first tick, puts a copy of `objectCheck` under its own object, keeping the
// local position, rotation and scale `objectCheck` has (a board look dressed onto a menu model).
//
// Main thread only.
#include "engine/scene/component.h"

class AddChangeMesh : public engine::Component {
    TRAMBOLT_COMPONENT(AddChangeMesh)
public:
    engine::ObjectRef objectCheck;

    void Describe(engine::FieldVisitor& v) override { v.Field("objectCheck", objectCheck); }
    void OnFirstTick() override;
};
