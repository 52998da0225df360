/*
 * Fills and plays two prepared caption panels. Each function finds its labels by child position,
 * sets their text and the end colour of their gradients, then starts the panel's animation by
 * state name. ShowMessageBonusRoad keeps Modules::oldTypeMessage between calls to decide whether a
 * new caption may replace the one on screen; ShowMessageWinLose has no such check and may also pay
 * coins. A missing panel ends the call before anything is changed.
 */
#include "game/ui/run_captions.h"

#include "engine/anim/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/label.h"
#include "game/state/modules.h"
#include "game/ui/gradient.h"
#include "game/ui/ui_text.h"

using engine::Object;

namespace {

// Child `index` of `o` (null when it has fewer).
Object* ChildAt(Object* o, size_t index) {
    // Passing null through lets lookups be chained: a panel with no second child gives null lines,
    // then null labels, which SetEndColor skips.
    if (!o) return nullptr;
    const auto& children = o->transform().children();
    return index < children.size() ? &children[index]->object() : nullptr;
}

engine::Label* LabelAt(Object* lines, size_t index) {
    Object* o = ChildAt(lines, index);
    return o ? o->GetComponent<engine::Label>() : nullptr;
}

void SetEndColor(engine::Label* label, engine::Color color) {
    if (!label) return;
    if (auto* gradient = label->object().GetComponent<Gradient>()) gradient->EndColor = color;
}

void Caption(engine::Label* label, const AllLanguages::Entry& entry) { UiText::SetCaption(label, entry); }

void PlayState(Object* panel, const std::string& state) {
    if (auto* animator = panel->GetComponent<engine::Animator>()) animator->Play(state);
}

constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kOrange = engine::Color::FromBytes(255, 150, 0, 255);

}  // namespace

namespace RunCaptions {

void ShowMessageBonusRoad(int typeMessage) {
    Object* panel = Modules::panelTextEffectBonus.get();
    if (!panel) return;
    // Nothing here clears oldTypeMessage when the panel is hidden, so activeSelf must be tested
    // too; otherwise one win or loss would block the captions after it.
    if (panel->activeSelf() && (Modules::oldTypeMessage == 0 || Modules::oldTypeMessage == 1)) return;
    panel->SetActive(true);
    Object* lines = ChildAt(panel, 1);
    engine::Label* top = LabelAt(lines, 0);
    engine::Label* bottom = LabelAt(lines, 1);
    switch (typeMessage) {
        case 0:
            SetEndColor(top, kGreen), SetEndColor(bottom, kGreen);
            Caption(top, AllLanguages::playWinTop), Caption(bottom, AllLanguages::playWinDown);
            break;
        case 1:
            SetEndColor(top, kRed), SetEndColor(bottom, kRed);
            Caption(top, AllLanguages::playLoseTop), Caption(bottom, AllLanguages::playLoseDown);
            break;
        default:
            SetEndColor(top, kOrange), SetEndColor(bottom, kOrange);
            Caption(top, AllLanguages::playBonus), Caption(bottom, AllLanguages::playRoad);
            break;
    }
    PlayState(panel, "TextEffectBonusRoadRun");
    Modules::oldTypeMessage = typeMessage;
}

void ShowMessageWinLose(int typeMessage, const std::string& textTitle, int valueBonus) {
    Object* panel = Modules::panelTextEffectWinLose.get();
    if (!panel) return;
    panel->SetActive(true);
    // The lines are found by order alone: 0 the result, 1 the title, 2 the bonus. Reordering them
    // in the content would put texts on the wrong labels.
    Object* lines = ChildAt(panel, 1);
    engine::Label* result = LabelAt(lines, 0);
    if (typeMessage == 1) {
        SetEndColor(result, kRed);
        if (result) result->SetText(Modules::Text(AllLanguages::playYouLose));
    } else if (typeMessage == 0) {
        SetEndColor(result, kGreen);
        if (result) result->SetText(Modules::Text(AllLanguages::playYouWin));
    }
    UiText::ApplyFontA(result);
    Object* title = ChildAt(lines, 1);
    Object* bonus = ChildAt(lines, 2);
    // Independent of typeMessage: a loss with a title and a bonus of 50 pays 50 too. A bonus of 0
    // or less pays nothing, so no coins are taken away.
    const bool paid = !textTitle.empty() && valueBonus >= 1;
    if (title) title->SetActive(paid);
    if (bonus) bonus->SetActive(paid);
    if (paid) {
        if (auto* label = title ? title->GetComponent<engine::Label>() : nullptr) {
            UiText::ApplyFontA(label);
            label->SetText(textTitle);
        }
        if (auto* label = bonus ? bonus->GetComponent<engine::Label>() : nullptr) {
            UiText::ApplyFontA(label);
            label->SetText("+" + std::to_string(valueBonus) + " " + Modules::Text(AllLanguages::playCoins));
        }
        // Outside the label checks, so the coins are paid even when the panel lacks those lines.
        // Each paid call adds the bonus again.
        Modules::totalCoin += valueBonus;
        Modules::SaveCoin();
    }
    PlayState(panel, "TextEffectWinLoseRun");
}

}  // namespace RunCaptions
