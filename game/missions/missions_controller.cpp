/*
 * Supplies the mission-specific half of the daily dialog: its stored fields and captions, its
 * content check, and the display of the item to collect and the reward. The base class decides
 * when these are used, both for a fresh reply and for content already in use. Showing content
 * touches the widgets alone and leaves the progress to the base's reset call.
 */
#include "game/missions/missions_controller.h"

#include <vector>

#include "engine/core/strings.h"
#include "game/missions/daily_content.h"
#include "game/state/modules.h"

MissionsController::MissionsController() {
    Expose("GetNewMissions", [this] { GetNewMissions(); });
    Expose("GetValueMissions", [this] { GetValueMissions(); });
    Expose("UpdateValueMissions", [] { Modules::UpdateValueMissions(); });
}

void MissionsController::Describe(engine::FieldVisitor& v) {
    DailyGoalController::Describe(v);
    v.Field("iconRequire", iconRequire);
    v.Field("iconResult", iconResult);
    v.Field("numRequire", numRequire);
    v.Field("numResult", numResult);
}

MissionsController::Goal MissionsController::goal() const {
    // The Goal is built anew at each call but refers to the stored strings and flags, so a caller
    // may write through its temporary copy.
    return {platform::DailyContent::mission, Modules::dataMissionsUse, Modules::dataMissionsNew,
            Modules::dataMissionsOld, Modules::newMissions, Modules::autoGetMissions, &Modules::SaveDataMissions,
            &Modules::ResetMissions, AllLanguages::menuMissions, AllLanguages::menuTitleMissions,
            AllLanguages::menuNoteMissions, AllLanguages::menuNoMissions};
}

std::string MissionsController::Problem(const std::string& body) const { return DailyContent::MissionProblem(body); }

void MissionsController::SetValueContent(const std::string& content) {
    const std::vector<std::string> fields = engine::Split(content, ';');
    if (fields.size() != 6) return;  // only checked content is shown
    // For fields "a;b;2;30;0;500" this shows the icon of listMissions[2] with "x30" and
    // listIconBonus[0] with "x500".
    const int kind = Modules::IntParseFast(fields[2]);
    const int reward = Modules::IntParseFast(fields[4]);
    // The index is tested again because content in use reaches this point from the store without
    // passing Problem in the base class. An index outside the list leaves the icon as it was.
    if (engine::Image* icon = iconRequire.get(); icon && kind >= 0 && kind < static_cast<int>(Modules::listMissions.size()))
        icon->SetSprite(Modules::listMissions[kind].icon);
    if (numRequire) numRequire->SetText("x" + fields[3]);
    if (engine::Image* icon = iconResult.get(); icon && reward >= 0 && reward < static_cast<int>(Modules::listIconBonus.size()))
        icon->SetSprite(Modules::listIconBonus[reward]);
    if (numResult) numResult->SetText("x" + fields[5]);
}
