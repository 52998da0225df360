#pragma once
// The challenge dialog: today's word, whose letters appear on the track one by one, for a reward
// drawn from a range.
#include "game/missions/daily_goal_controller.h"

class ChallengeController : public DailyGoalController {
    TRAMBOLT_COMPONENT(ChallengeController)
public:
    engine::ComponentRef<engine::Label> textValueText;

    ChallengeController();
    void Describe(engine::FieldVisitor& v) override;
    void GetNewChallenge() { ApplyOffered(); }
    void GetValueChallenge() { FetchToday(); }

protected:
    Goal goal() const override;
    std::string Problem(const std::string& body) const override;
    void SetValueContent(const std::string& content) override;
};
