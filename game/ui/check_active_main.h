#pragma once
// CheckActiveMain: on the main page root. The pooled terrain pieces (Modules::poolTerrains) are shown
// while this component is enabled on an active object and hidden when it stops being, so the track
// is visible only while the main page is.
#include "engine/scene/component.h"

class CheckActiveMain : public engine::Component {
    TRAMBOLT_COMPONENT(CheckActiveMain)
public:
    void OnEnable() override;
    void OnDisable() override;
};
