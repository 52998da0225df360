#pragma once
// PageHighScore: the high-score page, on containHighScore's "MainCamera". CallStart (from the end
// of a run with a new best score) sets the captions, counts the best score up on `textHighScore`
// (its EffectUpScore) and places a copy of the chosen hero at `pointBeginHero`, running on the spot,
// from where it walks to `pointShowHero` at `speedMove` units a second. A tap (TapToContinue) or
// the back key moves on: to the mystery-box page when boxes were found in the run, otherwise to the
// achievement page; where neither page can start, the main page goes back to the menu.
//
// Main thread only.
#include "engine/scene/component.h"
#include "engine/ui/label.h"

class PageHighScore : public engine::Component {
    TRAMBOLT_COMPONENT(PageHighScore)
public:
    engine::ComponentRef<engine::Label> textHighScore;  ///< carries EffectUpScore
    engine::Vec3 pointBeginHero, pointShowHero, angleBeginHero;
    float speedMove = 3.0f;  ///< units per second
    engine::ObjectRef myHero;
    engine::ComponentRef<engine::Label> textTitleHighScore, textTapToContinue;

    PageHighScore();
    void Describe(engine::FieldVisitor& v) override;
    void OnFrame() override;

    void CallStart();
    /// Nothing unless the page is shown.
    void TapToContinue();
    void MovePageOver();
    void ChangeAllLanguage();
};
