/*
 * Fills the page shown after a record run, moves the hero copy into place frame by frame and then
 * hands over to the next page. CallStart rebuilds the page on each call, so it clears away the
 * hero of the previous showing first. TapToContinue checks that the page is visible before it
 * calls MovePageOver, which makes no such check itself.
 */
#include "game/ui/page_high_score.h"

#include "engine/core/math.h"
#include "engine/platform/window/frame_input.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/hero/hero_controller.h"
#include "game/hero/shadow_fixed.h"
#include "game/state/modules.h"
#include "game/ui/effect_up_score.h"
#include "game/ui/page_main_game.h"
#include "game/ui/run_end.h"
#include "game/ui/ui_text.h"

PageHighScore::PageHighScore() {
    Expose("CallStart", [this] { CallStart(); });
    Expose("TapToContinue", [this] { TapToContinue(); });
    Expose("MovePageOver", [this] { MovePageOver(); });
    Expose("ChangeAllLanguage", [this] { ChangeAllLanguage(); });
}

void PageHighScore::Describe(engine::FieldVisitor& v) {
    v.Field("textHighScore", textHighScore);
    v.Field("pointBeginHero", pointBeginHero);
    v.Field("pointShowHero", pointShowHero);
    v.Field("angleBeginHero", angleBeginHero);
    v.Field("speedMove", speedMove);
    v.Field("myHero", myHero);
    v.Field("textTitleHighScore", textTitleHighScore);
    v.Field("textTapToContinue", textTapToContinue);
}

void PageHighScore::ChangeAllLanguage() {
    UiText::SetCaption(textTitleHighScore.get(), AllLanguages::otherNewHighScore);
    UiText::SetCaption(textTapToContinue.get(), AllLanguages::otherTapContinue);
}

void PageHighScore::CallStart() {
    ChangeAllLanguage();
    if (engine::Label* label = textHighScore.get())
        if (auto* effect = label->object().GetComponent<EffectUpScore>()) effect->StartEffect(Modules::totalScore);
    if (engine::Object* old = myHero.get()) {
        // The shadow goes first, while the old hero still has the component that removes it.
        if (auto* shadow = old->GetComponent<ShadowFixed>()) shadow->RemoveShadow();
        world().Destroy(old);
    }
    // Cleared before the search, so that if no model has the chosen id, OnFrame finds no hero and
    // moves nothing.
    myHero = nullptr;
    engine::Object* root = Modules::containHighScore.get();
    for (const engine::ObjectRef& model : Modules::listHeroUse) {
        const HeroController* code = model ? model->GetComponent<HeroController>() : nullptr;
        // Empty entries and models without a controller are passed over; the break below ends the
        // search at the first match, so a repeated id still gives one copy.
        if (!code || code->idHero != Modules::codeHeroUse) continue;
        engine::Object* copy = world().Instantiate(*model, pointBeginHero, engine::Quat::Euler(angleBeginHero),
                                                   root ? &root->transform() : nullptr);
        copy->SetActive(true);
        myHero = engine::ObjectRef(copy);
        if (auto* hero = copy->GetComponent<HeroController>()) {
            hero->SetupShowMenu(1);
            hero->CallAniMenu(hero->aniRunNormal.get(), 1.0f, true);
        }
        break;
    }
}

void PageHighScore::OnFrame() {
    if (engine::Object* hero = myHero.get()) {
        engine::Transform& t = hero->transform();
        // The step is scaled by the frame time: at speed 3 and 0.02 s it is 0.06 units.
        // MoveTowards stops at the target and doesn't overshoot.
        t.SetPosition(engine::MoveTowards(t.position(), pointShowHero, speedMove * world().clock().deltaTime));
    }
    if (engine::FrameInput().backKey) TapToContinue();
}

void PageHighScore::TapToContinue() {
    const engine::Object* root = Modules::containHighScore.get();
    if (!root || !root->activeInHierarchy()) return;
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    MovePageOver();
}

void PageHighScore::MovePageOver() {
    bool opened = false;
    if (Modules::totalMysteryBox > 0) {
        // Set before OpenPage, so the follow-up page is already named when the box page starts.
        Modules::nextPageOpenBox = "ShowAchievement";
        opened = RunEnd::OpenPage(Modules::containOpenBox, Modules::containHighScore);
    } else {
        opened = RunEnd::OpenPage(Modules::containAchievement, Modules::containHighScore);
    }
    if (!opened)
        if (PageMainGame* page = PageMainGame::OnMainCamera()) page->ResetGame();
}
