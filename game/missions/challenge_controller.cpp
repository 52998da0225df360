/*
 * Supplies the challenge-specific half of the daily dialog: which stored fields and captions it
 * works on, how a reply is checked and what is shown of it. The base class drives the flow and
 * calls back into these overrides. The exposed messages lead back to the base's fetch and apply
 * steps, or straight to the game state.
 */
#include "game/missions/challenge_controller.h"

#include <vector>

#include "engine/core/strings.h"
#include "game/missions/daily_content.h"
#include "game/state/modules.h"

ChallengeController::ChallengeController() {
    Expose("GetNewChallenge", [this] { GetNewChallenge(); });
    Expose("GetValueChallenge", [this] { GetValueChallenge(); });
    Expose("UpdateValueChallenge", [] { Modules::UpdateValueChallenge(); });
}

void ChallengeController::Describe(engine::FieldVisitor& v) {
    DailyGoalController::Describe(v);
    v.Field("textValueText", textValueText);
}

ChallengeController::Goal ChallengeController::goal() const {
    // The initialisers are matched to Goal's members by position, so the three strings and the two
    // flags must keep the order in use, offered, completed, then new day, auto apply.
    return {platform::DailyContent::challenge, Modules::dataChallengeUse, Modules::dataChallengeNew,
            Modules::dataChallengeOld, Modules::newChallenge, Modules::autoGetChallenge, &Modules::SaveDataChallenge,
            &Modules::ResetChallenge, AllLanguages::menuChallenge, AllLanguages::menuTitleChallenge,
            AllLanguages::menuNoteChallenge, AllLanguages::menuNoChallenge};
}

std::string ChallengeController::Problem(const std::string& body) const { return DailyContent::ChallengeProblem(body); }

void ChallengeController::SetValueContent(const std::string& content) {
    const std::vector<std::string> fields = engine::Split(content, ';');
    if (fields.size() == 5 && textValueText) textValueText->SetText(fields[2]);
}
