/*
 * Keeps a light in the live list from OnCreate to OnDestroyed and works out the renderer's light
 * afresh on each call.
 */
#include "engine/render/scene/scene_light.h"

#include "engine/scene/object.h"

namespace engine {

void SceneLight::Describe(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("intensity", intensity);
    v.Field("ambient", ambient);
}

void SceneLight::OnCreate() {
    membership_.Join(this);
}

void SceneLight::OnDestroyed() {
    membership_.Leave();
}

DirectionalLight SceneLight::Light() const {
    DirectionalLight light;
    light.direction = transform().forward();
    // Intensity scales the colour alone; ambient passes through unscaled.
    light.color = {color.r * intensity, color.g * intensity, color.b * intensity, 1};
    light.ambient = ambient;
    return light;
}

}  // namespace engine
