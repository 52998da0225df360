#pragma once
// The loading sequence: builds the terrain pool while the progress bar fills, plays the closing
// transition and loads the main scene.
//
// The loading scene starts it once its opening is shown: CallStart runs `startDelay` seconds after
// the first tick (the opening transition's length). Each step counts its delay from the point the
// step before it was due, so a window's uneven frames do not add their lateness to the wait.
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/image.h"

class LoadController : public engine::Component {
    TRAMBOLT_COMPONENT(LoadController)
public:
    std::string nameSceneLoad = "MainGame";
    engine::ObjectRef poolTerrains;
    engine::ObjectRef poolOthers;
    engine::ComponentRef<engine::Image> imgProgress;
    engine::Color colorStart{1, 0.4f, 0.2f, 1};
    engine::Color colorEnd{0.3f, 0.9f, 0.3f, 1};
    engine::ObjectRef effectPanel;
    float startDelay = 1.1f;

    LoadController();
    void Describe(engine::FieldVisitor& v) override;
    void OnFirstTick() override;

    void CallStart();
    void CallRun();
    void CheckProgress();
    void NextScene();
};
