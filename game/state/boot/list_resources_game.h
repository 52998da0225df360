#pragma once
// The loading scene's resource holder: at its first tick it hands its sounds, the one-shot audio
// source pool and the lists of the scene to the game-state store, captions the loading screen and sets
// the frame rate. It survives into the main scene.
#include <vector>

#include "engine/audio/source/audio_source.h"
#include "engine/scene/component.h"
#include "engine/ui/label.h"

class ListResourcesGame : public engine::Component {
    TRAMBOLT_COMPONENT(ListResourcesGame)
public:
    engine::ComponentRef<engine::Label> textWaitAMoment;
    std::vector<engine::ComponentRef<engine::AudioSource>> audioSource;

    engine::AssetRef<engine::SoundClip> audioBackgrond, audioRoadBonus, audioButton, audioTapPlay, audioOpenBox,
        audioSwipeMove, audioSwipeUp, audioSwipeDown, audioUpSkis, audioCollider, audioColliderDie, audioSurprise,
        audioShowMessage, audioRocket, audioCable, audioTrapoline, audioBrokenGlass, audioParReborn, audioParColSkis,
        audioBonusText, audioEatBonusBox, audioPoStart, audioPoNear, audioPoFar;

    void Describe(engine::FieldVisitor& v) override;
    void OnFirstTick() override;

    /// Frames per second the game aims at (vertical synchronisation off).
    static constexpr int kTargetFrameRate = 60;
};
