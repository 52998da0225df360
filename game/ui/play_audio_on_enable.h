#pragma once
// PlayAudioOnEnable: plays the caption sound (Modules::audioBonusText) each time its object is shown.
#include "engine/scene/component.h"

class PlayAudioOnEnable final : public engine::Component {
    TRAMBOLT_COMPONENT(PlayAudioOnEnable)
public:
    void OnEnable() override;
};
