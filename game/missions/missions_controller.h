#pragma once
// The mission dialog: today's mission (collect a number of one kind of item in one run) with the
// item's icon, the count, the reward's icon and amount.
#include "game/missions/daily_goal_controller.h"

class MissionsController : public DailyGoalController {
    TRAMBOLT_COMPONENT(MissionsController)
public:
    engine::ComponentRef<engine::Image> iconRequire, iconResult;
    engine::ComponentRef<engine::Label> numRequire, numResult;

    MissionsController();
    void Describe(engine::FieldVisitor& v) override;
    void GetNewMissions() { ApplyOffered(); }
    void GetValueMissions() { FetchToday(); }

protected:
    Goal goal() const override;
    std::string Problem(const std::string& body) const override;
    void SetValueContent(const std::string& content) override;
};
