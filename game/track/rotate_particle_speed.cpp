/*
 * Keeps the object's turn matched to the current screen size by recomputing it each frame.
 */
#include "game/track/rotate_particle_speed.h"

#include <algorithm>

#include "engine/render/scene/render_system.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

float RotateParticleSpeed::AngleFor(float numChange, int screenWidth, int screenHeight) {
    const int ratio = screenHeight > 0 ? screenWidth / screenHeight : 0;
    // With numChange 15, ratio 0 gives -135 and ratio 1 gives -110; ratio 2 would give -85 and is
    // held at -110.
    const float angle = (-120.0f - numChange) + numChange * static_cast<float>(ratio) * 1.6666666f;
    return std::clamp(angle, -135.0f, -110.0f);
}

void RotateParticleSpeed::OnFrame() {
    int width = 480, height = 800;
    if (const auto* render = world().GetSystem<engine::RenderSystem>()) {
        width = render->screenWidth();
        height = render->screenHeight();
    }
    transform().SetLocalEulerAngles({0, AngleFor(numChange, width, height), 0});
}
