/*
 * Passes the references that content assigned to this component on to the static members of
 * AllLanguages and Modules. Describe ties each field to its content name, and OnFirstTick later
 * reads the filled fields, so nothing reaches the store before that tick. One clip list drives
 * both passes, so a clip added to it is described and copied together, provided this class and
 * Modules each declare a member of that name.
 */
#include "game/boot/list_resources_game.h"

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
    v.Field("listIconLang", listIconLang);
    v.Field("listFontLangA", listFontLangA);
    v.Field("listFontLangB", listFontLangB);
    v.Field("listIconItem", listIconItem);
    v.Field("listIconBonus", listIconBonus);
    v.Field("listMissions", listMissions);
    v.Field("listChallenge", listChallenge);
    v.Field("iconHeadStart", iconHeadStart);
    v.Field("iconScoreBooster", iconScoreBooster);
    v.Field("iconAvatarNull", iconAvatarNull);
    v.Field("textWaitAMoment", textWaitAMoment);
    v.Field("audioSource", audioSource);
// The identifier doubles as the content name: audioBackgrond is described as "audioBackgrond", so
// respelling a field also changes the name given to the visitor.
#define DESCRIBE_CLIP(name) v.Field(#name, name);
    LIST_RESOURCES_CLIPS(DESCRIBE_CLIP)
#undef DESCRIBE_CLIP
}

namespace {
// Keeps one entry per reference, in order and with nulls included, so an index into the scene's
// list also fits the result.
template <class T>
std::vector<T*> Pointers(const std::vector<engine::AssetRef<T>>& refs) {
    std::vector<T*> out;
    for (const auto& r : refs) out.push_back(r.get());
    return out;
}
}  // namespace

void ListResourcesGame::OnFirstTick() {
    AllLanguages::listIconLang = Pointers(listIconLang);
    AllLanguages::listFontLangA = Pointers(listFontLangA);
    AllLanguages::listFontLangB = Pointers(listFontLangB);
    Modules::listIconItem = Pointers(listIconItem);
    Modules::listIconBonus = Pointers(listIconBonus);
    // The store is static and outlives this component, so lists filled by appending are emptied
    // first; a second run would otherwise double them.
    Modules::listMissions.clear();
    for (const auto& m : listMissions) Modules::listMissions.emplace_back(m.icon.get(), m.model);
    Modules::listChallenge.clear();
    for (const auto& c : listChallenge) Modules::listChallenge.emplace_back(c.value, c.model);
    Modules::iconHeadStart = iconHeadStart.get();
    Modules::iconScoreBooster = iconScoreBooster.get();
    Modules::iconAvatarNull = iconAvatarNull.get();
    Modules::audioSource.clear();
    // Empty references are dropped here, unlike in Pointers: three sources with the second unset
    // give a pool of two.
    for (const auto& source : audioSource)
        if (source) Modules::audioSource.push_back(source.get());
#define COPY_CLIP(name) Modules::name = name.get();
    LIST_RESOURCES_CLIPS(COPY_CLIP)
#undef COPY_CLIP
    if (textWaitAMoment) {
        int language = Modules::indexLanguage;
        // The store's copy has the same length as the scene's list, so one check covers both. With
        // three fonts, an index of -1 or 3 leaves the label's font alone, and the caption is still
        // set.
        if (language >= 0 && language < static_cast<int>(AllLanguages::listFontLangB.size()) &&
            AllLanguages::listFontLangB[language])
            textWaitAMoment->font.Set(listFontLangB[language].Name(), AllLanguages::listFontLangB[language]);
        textWaitAMoment->SetText(Modules::Text(AllLanguages::menuWaitMoment));
    }
    world().targetFrameRate = kTargetFrameRate;
}
