/*
 * Restarts particle effects on one side of the board, chosen by a bool that arrives by direct call
 * or message.
 */
#include "game/hero/play_sparks_skis.h"

#include <variant>

#include "engine/scene/object.h"
#include "game/track/particle_burst.h"

namespace {

// Recurses through the children, so bursts nested at any depth restart; Stop comes first so that a
// burst still playing begins anew.
void Replay(engine::Object& effect) {
    for (ParticleBurst* burst : effect.GetComponents<ParticleBurst>()) {
        burst->Stop();
        burst->Play();
    }
    for (engine::Transform* child : effect.transform().children()) Replay(child->object());
}

}  // namespace

PlaySparksSkis::PlaySparksSkis() {
    Expose("PlayParticle", [this](const engine::MessageArg& arg) {
        const bool* left = std::get_if<bool>(&arg);
        // A message without a bool plays the right side.
        PlayParticle(left && *left);
    });
}

void PlaySparksSkis::Describe(engine::FieldVisitor& v) {
    v.Field("parLeft", parLeft);
    v.Field("parRight", parRight);
}

void PlaySparksSkis::PlayParticle(bool leftSide) {
    if (engine::Object* effect = (leftSide ? parLeft : parRight).get()) Replay(*effect);
}
