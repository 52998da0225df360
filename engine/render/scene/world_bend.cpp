/*
 * Joins the membership on creation, leaves it on destruction, and turns the fields into a camera's
 * bend on request.
 */
#include "engine/render/scene/world_bend.h"

#include <algorithm>


namespace engine {

void WorldBend::Describe(FieldVisitor& v) {
    v.Field("horizontalBend", horizontalBend);
    v.Field("verticalBend", verticalBend);
    v.Field("horizontalBias", horizontalBias);
    v.Field("verticalBias", verticalBias);
}

void WorldBend::OnCreate() {
    membership_.Join(this);
}

void WorldBend::OnDestroyed() {
    membership_.Leave();
}

Bend WorldBend::ForCamera(float bendStrength, float bendStart) const {
    // With bendStart 10 and biases -8 and -5 the sum is -3, which is raised to 0.
    return {verticalBend * bendStrength, horizontalBend * bendStrength,
            std::max(bendStart + horizontalBias + verticalBias, 0.0f)};
}

}  // namespace engine
