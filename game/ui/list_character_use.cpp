/*
 * Publishes the component's two model lists in Modules, then repairs the saved hero and hoverboard
 * codes against them. The lists must be assigned first, because CheckCodesInUse reads them from
 * Modules and not from the component. Both checks go through one template that edits the code and
 * the unlock list in place and leaves the saving to its caller.
 */
#include "game/ui/list_character_use.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "game/hero/hero_controller.h"
#include "game/hero/skis_controller.h"
#include "game/state/modules.h"

namespace {

constexpr const char* kFirstCode = "001";

// `id` reads the code from a Model, so one search serves heroes and hoverboards. Null references
// and objects without that component count as no match, and an empty list gives false.
template <class Model, class Id>
bool NamesModel(const std::vector<engine::ObjectRef>& models, const std::string& code, Id id) {
    return std::any_of(models.begin(), models.end(), [&](const engine::ObjectRef& m) {
        const Model* c = m ? m->GetComponent<Model>() : nullptr;
        return c && id(*c) == code;
    });
}

// Puts `code` back on the first model when the player does not own it or no model has it; the
// first model is owned from the first launch, so it joins the unlock list when missing. True when
// anything changed.
template <class Model, class Id>
bool FallBack(std::string& code, std::vector<std::string>& unlocked, const std::vector<engine::ObjectRef>& models,
              const char* what, Id id, bool& listChanged) {
    const bool owned = std::find(unlocked.begin(), unlocked.end(), code) != unlocked.end();
    if (owned && NamesModel<Model>(models, code, id)) return false;
    engine::Log::Warning(std::string("saved ") + what + " \"" + code + "\" is " + (owned ? "no model" : "not owned") +
                         "; back to \"" + kFirstCode + "\"");
    code = kFirstCode;
    // Written only on this path; an early return leaves the caller's value, so it has a meaning
    // only after a true result. With "001" and "004" unlocked and no model for "004", the code
    // becomes "001" and listChanged is false.
    listChanged = std::find(unlocked.begin(), unlocked.end(), code) == unlocked.end();
    if (listChanged) unlocked.push_back(code);
    return true;
}

}  // namespace

void ListCharacterUse::OnFirstTick() {
    Modules::listHeroUse = listHeroUse;
    Modules::listSkisUse = listSkisUse;
    CheckCodesInUse();
}

void ListCharacterUse::CheckCodesInUse() {
    bool listChanged = false;
    if (FallBack<HeroController>(Modules::codeHeroUse, Modules::listHeroUnlock, Modules::listHeroUse, "hero",
                                 [](const HeroController& h) { return h.idHero; }, listChanged)) {
        Modules::SaveBodyHero();
        if (listChanged) Modules::SaveListHeroUnlock();
    }
    if (FallBack<SkisController>(Modules::codeSkisUse, Modules::listSkisUnlock, Modules::listSkisUse, "hoverboard",
                                 [](const SkisController& s) { return s.idSkis; }, listChanged)) {
        Modules::SaveSkisHero();
        if (listChanged) Modules::SaveListSkisUnlock();
    }
}
