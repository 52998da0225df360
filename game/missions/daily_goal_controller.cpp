/*
 * Runs the daily dialog for whichever goal a subclass describes. Opening it shows the content in
 * use, or the empty state while a fetch runs; the reply is then checked and either offered,
 * applied at once or dropped. The subclass hands over references to the stored fields, so
 * assignments here change the game state itself, and a save call follows to keep them. The dialog
 * holds no state variable of its own: the button's caption and the visibility of the "no content"
 * label tell what a press will do.
 */
#include "game/missions/daily_goal_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/scores/score_exchange.h"
#include "game/state/modules.h"
#include "game/state/scene_util.h"
#include "game/ui/ui_text.h"
#include "platform/services/world_services.h"

DailyGoalController::DailyGoalController() {
    Expose("StartShowMessage", [this](const engine::MessageArg& arg) {
        const bool* update = std::get_if<bool>(&arg);
        StartShowMessage(update && *update);
    });
    Expose("UpdateLanguage", [this] { UpdateLanguage(); });
    Expose("ButtonApplyCancelClick", [this] { ButtonApplyCancelClick(); });
    Expose("ButtonCloseClick", [this] { ButtonCloseClick(); });
}

void DailyGoalController::Describe(engine::FieldVisitor& v) {
    v.Field("messageBox", messageBox);
    v.Field("parentContent", parentContent);
    v.Field("imageButApplyCancel", imageButApplyCancel);
    v.Field("colorApply", colorApply);
    v.Field("colorCancel", colorCancel);
    v.Field("requestTime", requestTime, {0.01f, 10});
    v.Field("maxTime", maxTime, {0, 600});
    v.Field("textTitle", textTitle);
    v.Field("textInfo", textInfo);
    v.Field("textNote", textNote);
    v.Field("textNoContent", textNoContent);
    v.Field("textApplyCancel", textApplyCancel);
}

void DailyGoalController::StartShowMessage(bool updateLanguages) {
    if (updateLanguages) UpdateLanguage();
    // The empty state comes first so that nothing stale is on show while the fetch runs; with
    // content in use, the lines below undo it.
    HandleFailLoad();
    const Goal g = goal();
    if (g.inUse.empty()) {
        FetchToday();
        return;
    }
    // With content already in use, a later fetch in this run must wait for the player's Apply.
    g.autoApply = false;
    if (textNoContent) textNoContent->object().SetActive(false);
    SceneUtil::Show(parentContent, true);
    SetValueContent(g.inUse);
    SetButton(true);
    g.reset();
}

void DailyGoalController::UpdateLanguage() {
    const Goal g = goal();
    UiText::SetCaption(textTitle.get(), g.title);
    UiText::SetCaptionB(textInfo.get(), g.info);
    UiText::SetCaptionB(textNote.get(), g.note);
    UiText::SetCaption(textNoContent.get(), g.none);
    // The caption also carries the button's state, read back by ShowsCancel, so a language change
    // has to pick it from the stored content.
    UiText::SetCaption(textApplyCancel.get(), g.inUse.empty() ? AllLanguages::menuApply : AllLanguages::menuCancel);
}

void DailyGoalController::HandleFailLoad() {
    SetButton(false);
    if (textNoContent) textNoContent->object().SetActive(true);
    SceneUtil::Show(parentContent, false);
}

void DailyGoalController::HandleFetched(const std::string& body) {
    const Goal g = goal();
    std::string problem = Problem(body);
    // The same text as the completed one is refused unless the new-day flag is set, since a new
    // day may bring identical content.
    if (problem.empty() && !g.newDay && body == g.completed) problem = "already completed today";
    if (!problem.empty()) {
        // An empty or "null" reply simply means there is nothing today, so it isn't logged.
        if (body != "null" && !body.empty())
            engine::Log::Warning(std::string(TypeName()) + ": today's content refused: " + problem);
        HandleFailLoad();
        return;
    }
    g.offered = body;
    if (textNoContent) textNoContent->object().SetActive(false);
    SceneUtil::Show(parentContent, true);
    SetValueContent(body);
    SetButton(false);
    // ApplyOffered reads the offered field, so this must follow the assignment above.
    if (g.autoApply) ApplyOffered();
}

void DailyGoalController::ApplyOffered() {
    const Goal g = goal();
    SetButton(true);
    // The content is copied before the save so that the save includes it. Clearing the flag
    // afterwards makes automatic applying happen once; later replies are offered with Apply.
    g.inUse = g.offered;
    g.save();
    g.reset();
    g.autoApply = false;
}

void DailyGoalController::FetchToday() {
    StartTask(ScoreExchange::FetchDaily(platform::ServicesOf(&world()).Scores(), goal().which,
                                        [this](const std::string& body) { HandleFetched(body); }, requestTime,
                                        maxTime));
}

void DailyGoalController::ButtonApplyCancelClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    const Goal g = goal();
    if (ShowsCancel()) {
        SetButton(false);
        // An empty string marks "nothing in use". It is saved before the new fetch, whose reply
        // then fills the dialog again.
        g.inUse.clear();
        g.save();
        FetchToday();
    } else if (textNoContent && !textNoContent->object().activeSelf()) {
        // A hidden "no content" label means something is offered; otherwise the press closes the
        // dialog.
        ApplyOffered();
    } else {
        ButtonCloseClick();
    }
}

void DailyGoalController::ButtonCloseClick() {
    goal().save();
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    SceneUtil::Trigger(messageBox.get(), "TriClose");
}

void DailyGoalController::SetButton(bool cancel) {
    UiText::SetCaption(textApplyCancel.get(), cancel ? AllLanguages::menuCancel : AllLanguages::menuApply);
    if (engine::Image* image = imageButApplyCancel.get()) image->color = cancel ? colorCancel : colorApply;
}

bool DailyGoalController::ShowsCancel() const {
    // The button's caption tells its state, whatever language it was written in.
    const engine::Label* label = textApplyCancel.get();
    return label && std::find(AllLanguages::menuCancel.begin(), AllLanguages::menuCancel.end(), label->text) !=
                        AllLanguages::menuCancel.end();
}
