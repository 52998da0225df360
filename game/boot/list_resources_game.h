#pragma once
// The loading scene's resource holder: at its first tick it hands its sounds, the one-shot audio
// source pool and the lists of the scene to the game-state store, captions the loading screen and sets
// the frame rate. It survives into the main scene.
#include <vector>

#include "engine/audio/source/audio_source.h"
#include "engine/scene/component.h"
#include "engine/ui/font.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

/// One mission kind as the scene lists it: its icon and the collectible's template.
struct MissionEntry {
    engine::AssetRef<engine::Sprite> icon;
    engine::ObjectRef model;
    void Describe(engine::FieldVisitor& v) {
        v.Field("icon", icon);
        v.Field("model", model);
    }
};

/// One challenge letter as the scene lists it: the letter and its collectible's template.
struct ChallengeEntry {
    std::string value;
    engine::ObjectRef model;
    void Describe(engine::FieldVisitor& v) {
        v.Field("value", value);
        v.Field("model", model);
    }
};

class ListResourcesGame : public engine::Component {
    TRAMBOLT_COMPONENT(ListResourcesGame)
public:
    std::vector<engine::AssetRef<engine::Sprite>> listIconLang;
    std::vector<engine::AssetRef<engine::Font>> listFontLangA;
    std::vector<engine::AssetRef<engine::Font>> listFontLangB;
    std::vector<engine::AssetRef<engine::Sprite>> listIconItem;
    std::vector<engine::AssetRef<engine::Sprite>> listIconBonus;
    std::vector<MissionEntry> listMissions;
    std::vector<ChallengeEntry> listChallenge;
    engine::AssetRef<engine::Sprite> iconHeadStart, iconScoreBooster, iconAvatarNull;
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
