#include "game/track/rotate_sky_box.h"

#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/state/modules.h"

void RotateSkyBox::Describe(engine::FieldVisitor& v) {
    v.Field("myMatSky", myMatSky);
    v.Field("speed", speed);
}

void RotateSkyBox::OnFrame() {
    if (Modules::reducedEffect >= 2) return;
    engine::Object* sky = myMatSky.get();
    if (!sky) return;
    // Wrapped to one turn so that the angle keeps its precision in a long session.
    const double degrees = std::fmod(world().clock().time * static_cast<double>(speed), 360.0);
    sky->transform().SetLocalEulerAngles({0, static_cast<float>(degrees), 0});
}
