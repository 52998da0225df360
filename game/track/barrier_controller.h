#pragma once
// The root of every barrier on a terrain piece. Each time the piece is laid, CallStart decides
// whether the barrier is shown, replaced by its alternative `objectOther`, or hidden; a shown barrier
// is then live (`startNow`). While the run plays, a live barrier moves by itself once its near end is
// within Modules::rangeRunObj (`speedMove` per physics step, negative toward the hero), sounds its horn
// and switches its lights on once per start when it comes within `distancePlay` of a hero in its lane,
// and hides itself once it is far enough behind the hero.
//
// Distances are world z, the hero standing near z 0; `lengthBarrier` is the barrier's extent along z
// around its own position.
#include "engine/audio/source/sound_clip.h"
#include "engine/scene/component.h"

class BarrierController : public engine::Component {
    TRAMBOLT_COMPONENT(BarrierController)
public:
    float lengthBarrier = 0;   ///< extent along z
    int percentShow = 100;     ///< chance in percent that the barrier is shown when started
    /// World units along z per physics step, times Modules::speedGame; negative drives toward the hero.
    float speedMove = 0;
    engine::ObjectRef objectOther;  ///< shown in the barrier's place when it is not shown
    float farMoreHide = 0;     ///< extra distance behind the hero before the barrier hides itself
    engine::ObjectRef listLights;   ///< switched on together with the horn; off at every start
    engine::AssetRef<engine::SoundClip> audioHorn;
    int percentPlay = 100;     ///< chance in percent that the horn sounds
    float distancePlay = 70;   ///< the horn may sound once the barrier's z is at most this

    bool statusPlay = false;   ///< the horn decision has been taken for this start
    bool startNow = false;     ///< started and live

    BarrierController();
    void Describe(engine::FieldVisitor& v) override;
    void OnStep() override;

    /// Decides the barrier's visibility for this laying; see the file comment. Reached by name
    /// "CallStart" too.
    void CallStart();
    /// Takes the barrier off the track's live objects (a revival clears it); its object is hidden by
    /// the caller.
    void ResetBarrier() { startNow = false; }

private:
    void Hide();
    float NearEnd() const;
};
