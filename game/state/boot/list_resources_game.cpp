/*
 * Copies the sounds and audio sources set on this component into the Modules store, where other
 * code such as the shop buttons finds them. One macro list drives both the field description and
 * the copying, so a clip added to it gets both.
 */
#include "game/state/boot/list_resources_game.h"

#include "engine/scene/world.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

// The 24 clips, each with the store field of the same name.
#define LIST_RESOURCES_CLIPS(X)                                                                               \
    X(audioBackgrond) X(audioRoadBonus) X(audioButton) X(audioTapPlay) X(audioOpenBox) X(audioSwipeMove)      \
    X(audioSwipeUp) X(audioSwipeDown) X(audioUpSkis) X(audioCollider) X(audioColliderDie) X(audioSurprise)    \
    X(audioShowMessage) X(audioRocket) X(audioCable) X(audioTrapoline) X(audioBrokenGlass) X(audioParReborn)  \
    X(audioParColSkis) X(audioBonusText) X(audioEatBonusBox) X(audioPoStart) X(audioPoNear) X(audioPoFar)

void ListResourcesGame::Describe(engine::FieldVisitor& v) {
    v.Field("textWaitAMoment", textWaitAMoment);
    v.Field("audioSource", audioSource);
#define DESCRIBE_CLIP(name) v.Field(#name, name);
    LIST_RESOURCES_CLIPS(DESCRIBE_CLIP)
#undef DESCRIBE_CLIP
}

void ListResourcesGame::OnFirstTick() {
    // Emptied first, so a second run replaces the pool instead of adding to it. Unset references
    // are left out, which can make the pool shorter than the list.
    Modules::audioSource.clear();
    for (const auto& source : audioSource)
        if (source) Modules::audioSource.push_back(source.get());
// The unqualified name is this component's member and the qualified one the store's field, so a
// clip must be spelled alike in both.
#define COPY_CLIP(name) Modules::name = name.get();
    LIST_RESOURCES_CLIPS(COPY_CLIP)
#undef COPY_CLIP
    if (textWaitAMoment) textWaitAMoment->SetText(AllLanguages::Text(AllLanguages::menuWaitMoment));
    world().targetFrameRate = kTargetFrameRate;
}
