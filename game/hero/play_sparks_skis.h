#pragma once
// The sparks of a hoverboard riding along a wall: two effects on the board model, one on each side.
// PlayParticle(leftSide) stops and replays the particle effects (ParticleBurst) on `parLeft` or
// `parRight` and on their descendants; the hero's wall ride calls it, as the message "PlayParticle"
// with a bool, on the board it rides. An unset side plays nothing.
//
// Main thread only.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

class PlaySparksSkis : public engine::Component {
    TRAMBOLT_COMPONENT(PlaySparksSkis)
public:
    engine::ObjectRef parLeft;   ///< the sparks on the board's left side
    engine::ObjectRef parRight;  ///< ... on its right side

    PlaySparksSkis();
    void Describe(engine::FieldVisitor& v) override;

    void PlayParticle(bool leftSide);
};
