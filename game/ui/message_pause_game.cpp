/*
 * Runs the pause dialog and the count-down that leads back to play. Resume shows the count-down
 * dialog, MessageTimeCount puts up a copy of the number template, and UpdateCountTime counts it
 * down and sets the time scale to 1. If the count-down dialog, its timer or the template is
 * missing, the time scale is restored at that point instead. While the count-down dialog is shown,
 * both resume and home do nothing, so each way out of the count has to hide it.
 */
#include "game/ui/message_pause_game.h"

#include <string>

#include "engine/platform/window/frame_input.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/state/modules.h"
#include "game/state/scene_util.h"
#include "game/ui/button_status.h"
#include "game/ui/share_video_button.h"
#include "game/ui/page_main_game.h"
#include "game/ui/run_end.h"
#include "game/ui/ui_text.h"

MessagePauseGame::MessagePauseGame() {
    Expose("ShowMessageBox", [this] { ShowMessageBox(); });
    Expose("UpdateLanguages", [this] { UpdateLanguages(); });
    Expose("ButtonCloseClick", [this] { ButtonCloseClick(); });
    Expose("ButtonHomeClick", [this] { ButtonHomeClick(); });
    Expose("ButtonSettingClick", [this] { ButtonSettingClick(); });
}

void MessagePauseGame::Describe(engine::FieldVisitor& v) {
    v.Field("countTimeResume", countTimeResume);
    v.Field("effectCount", effectCount);
    v.Field("butShareVideo", butShareVideo);
    v.Field("textSetting", textSetting);
    v.Field("textGoHome", textGoHome);
    v.Field("textButUpVideo", textButUpVideo);
    v.Field("textResume", textResume);
}

void MessagePauseGame::OnFrame() {
    // A key press is seen for the whole frame, so the frame stamped by ShowMessageBox is left out:
    // a dialog opened in frame 500 can be closed by the back key from frame 501 on.
    if (engine::FrameInput().backKey && object().activeInHierarchy() && world().clock().frameCount != shownAtFrame_)
        ButtonCloseClick();
}

void MessagePauseGame::ShowMessageBox() {
    shownAtFrame_ = world().clock().frameCount;
    SetStatusButShareVideo(butShareVideo.get());
    UpdateLanguages();
}

void MessagePauseGame::UpdateLanguages() {
    UiText::SetCaption(textSetting.get(), AllLanguages::playSetting);
    UiText::SetCaption(textGoHome.get(), AllLanguages::playGoHome);
    UiText::SetCaption(textButUpVideo.get(), AllLanguages::menuUpVideo);
    UiText::SetCaption(textResume.get(), AllLanguages::playResume);
}

void MessagePauseGame::ButtonCloseClick() {
    // The dialog stays shown while it closes: a second press then must not start a second count.
    if (!object().activeSelf() || SceneUtil::IsShown(countTimeResume)) return;
    SceneUtil::Trigger(&object(), "TriClose");
    if (engine::Object* count = countTimeResume.get()) {
        count->SetActive(true);
        SceneUtil::Trigger(count, "TriOpen");
        if (auto* timer = count->GetComponent<MessageTimeCount>()) {
            // Must precede StartCount, which reads effectTimeShow at once; this dialog's template
            // replaces whatever the timer held.
            timer->effectTimeShow = effectCount;
            timer->StartCount();
        } else {
            // No count-down to hand over to: play resumes at once.
            count->SetActive(false);
            world().clock().timeScale = 1;
        }
    } else {
        world().clock().timeScale = 1;
    }
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessagePauseGame::ButtonHomeClick() {
    if (!object().activeSelf() || SceneUtil::IsShown(countTimeResume)) return;
    Modules::CheckShowAds();
    // Home skips the count-down that would otherwise restore the time scale, so it is done here.
    world().clock().timeScale = 1;
    RunEnd::SaveResumePoint();
    // Only a better score is stored, while the coins are added in any case. With a total of 900, a
    // run of 750 leaves it at 900; 40 coins on top of 200 still make 240.
    if (Modules::scorePlayer > Modules::totalScore) {
        Modules::totalScore = Modules::scorePlayer;
        Modules::SaveScore();
    }
    Modules::totalCoin += Modules::coinPlayer;
    Modules::SaveCoin();
    // Also the guard against a second press, which would add the run's coins again.
    object().SetActive(false);
    Modules::autoTapPlay = false;
    if (PageMainGame* page = PageMainGame::OnMainCamera()) page->ResetGame();
}

void MessagePauseGame::ButtonSettingClick() {
    if (PageMainGame* page = PageMainGame::OnMainCamera()) page->ButtonSettingClick();
}

MessageTimeCount::MessageTimeCount() { Expose("StartCount", [this] { StartCount(); }); }

void MessageTimeCount::Describe(engine::FieldVisitor& v) {
    v.Field("effectTimeShow", effectTimeShow);
    v.Field("pointShow", pointShow);
    v.Field("numberBegin", numberBegin);
    v.Field("textStartIn", textStartIn);
}

void MessageTimeCount::StartCount() {
    UiText::SetCaption(textStartIn.get(), AllLanguages::playStartIn);
    const engine::Object* number = effectTimeShow.get();
    // Hiding the dialog matters as much as the time scale: left shown, it would block the pause
    // dialog's resume and home buttons.
    if (!number) {
        world().clock().timeScale = 1;
        object().SetActive(false);
        return;
    }
    engine::Object* copy = world().Instantiate(*number, &transform(), false);
    copy->SetActive(true);
    copy->transform().SetLocalPosition(pointShow);
    if (auto* count = copy->GetComponent<UpdateCountTime>()) {
        // OnFirstTick prints timeBegin, so the start value has to be in place by then; the
        // template's own value is overwritten.
        count->parentMe = engine::ObjectRef(&object());
        count->timeBegin = numberBegin;
    }
    SceneUtil::Trigger(copy, "TriCount");
}

UpdateCountTime::UpdateCountTime() { Expose("UpdateValueCount", [this] { UpdateValueCount(); }); }

void UpdateCountTime::Describe(engine::FieldVisitor& v) {
    v.Field("parentMe", parentMe);
    v.Field("timeBegin", timeBegin);
    v.Field("myText", myText);
}

void UpdateCountTime::OnFirstTick() {
    // Replaces any label set through the field with the one on the number's own object.
    myText = object().GetComponent<engine::Label>();
    SceneUtil::SetLabel(myText.get(), std::to_string(timeBegin));
}

// Starting from 3, the first two calls show 2 and 1 and return; the third reaches 0 and ends the
// pause. A start value of 1 or less ends it on the first call.
void UpdateCountTime::UpdateValueCount() {
    --timeBegin;
    SceneUtil::SetLabel(myText.get(), std::to_string(timeBegin));
    if (timeBegin > 0) return;
    world().clock().timeScale = 1;
    SceneUtil::Show(parentMe, false);
    // Comes last, since parentMe belongs to the component being destroyed.
    world().Destroy(&object());
}
