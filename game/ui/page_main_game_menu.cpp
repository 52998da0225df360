// The menu's buttons, the pause button, the recording buttons and the dialog check.
#include <string>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "game/services/recorder.h"
#include "game/ui/button_status.h"
#include "game/state/scene_util.h"
#include "game/ui/page_main_game.h"
#include "platform/services/world_services.h"

using SceneUtil::Show;

namespace {

void PlayButtonSound() { Modules::PlayAudioClipFree(Modules::audioButton, false); }

// Invitations go to at most this many friends at once.
constexpr int kMaxInviteRecipients = 100;

}  // namespace

// The pointers lead to this page's own fields, so the list must not outlive the page.
// CheckNoMessageShow reads the same list: a dialog field left out of it would no longer hold back
// the back key, the pause button or the rate offer while it is on screen.
std::vector<std::pair<const char*, const engine::ObjectRef*>> PageMainGame::Dialogs() const {
    return {{"mesSetting", &mesSetting},         {"mesPauseGame", &mesPauseGame},
            {"mesSaveMeBox", &mesSaveMeBox},     {"mesNotEnoughKey", &mesNotEnoughKey},
            {"getSkisBox", &getSkisBox},         {"getKeysBox", &getKeysBox},
            {"missionsBox", &missionsBox},       {"challengeBox", &challengeBox},
            {"listLanguageBox", &listLanguageBox}, {"mesCountTime", &mesCountTime},
            {"rateBox", &rateBox},               {"shareFBBox", &shareFBBox},
            {"inviteFBBox", &inviteFBBox},       {"networkBox", &networkBox},
            {"roomBox", &roomBox},               {"findOpponentsBox", &findOpponentsBox},
            {"bonusFirstBox", &bonusFirstBox},   {"resultOnlineBox", &resultOnlineBox}};
}

bool PageMainGame::CheckNoMessageShow() const {
    for (const auto& [name, box] : Dialogs())
        if (SceneUtil::IsShown(*box)) return false;
    return true;
}

void PageMainGame::OpenPage(const engine::ObjectRef& root) {
    engine::Object* camera = SceneUtil::PageCamera(root);
    // Tested before anything is hidden: when no component there answers, the main page stays up
    // and the player is not left on an empty screen.
    if (!SceneUtil::Answers(camera, "CallStart")) return;
    Show(containMainGame, false);
    Show(root, true);
    // Sent after the root is shown, so that the page starts on an active object.
    camera->SendMessage("CallStart");
}

// The result says whether the dialog really opened. ButtonPauseGameClick relies on it before it
// stops the clock.
bool PageMainGame::OpenDialog(const engine::ObjectRef& box, const char* prepare, bool prepareFirst) {
    engine::Object* dialog = box.get();
    if (!dialog) return false;
    // A null or empty `prepare` skips both the check and the message, and the dialog opens with
    // "TriOpen" alone, as the mission and challenge buttons ask for.
    const bool hasPrepare = prepare && *prepare;
    if (hasPrepare && !SceneUtil::Answers(dialog, prepare)) return false;
    // With `prepareFirst` the dialog fills in its content before it comes into view; otherwise it
    // gets the message once it is active. Either way "TriOpen" comes last, on an active dialog.
    if (hasPrepare && prepareFirst) dialog->SendMessage(prepare);
    dialog->SetActive(true);
    if (hasPrepare && !prepareFirst) dialog->SendMessage(prepare);
    SceneUtil::Trigger(dialog, "TriOpen");
    return true;
}

void PageMainGame::ButtonRankingClick() {
    PlayButtonSound();
    OpenPage(containAchievement);
    // Independent of OpenPage's outcome; ShowInter does nothing unless the page's advert has
    // finished loading.
    ShowInter();
}

void PageMainGame::ButtonHeroClick() {
    PlayButtonSound();
    OpenPage(containHeroConstruct);
}

void PageMainGame::ButtonShopClick() {
    PlayButtonSound();
    OpenPage(containShopItem);
}

void PageMainGame::ButtonOnlineClick() {
    PlayButtonSound();
    OpenDialog(findOpponentsBox, "CallStart");
}

void PageMainGame::ButtonSettingClick() {
    PlayButtonSound();
    OpenDialog(mesSetting, "StartShowMessage");
}

void PageMainGame::ButtonSkisMenuClick() {
    PlayButtonSound();
    OpenDialog(getSkisBox, "ShowMessageBox", true);
}

void PageMainGame::ButtonKeyMenuClick() {
    PlayButtonSound();
    OpenDialog(getKeysBox, "ShowMessageBox", true);
}

void PageMainGame::ButtonMissionsClick() {
    PlayButtonSound();
    // One message does two jobs: it brings the captions to the current language, and its result
    // tells whether a controller is there. That is why OpenDialog below gets an empty `prepare`.
    if (!Ask(missionsBox, "UpdateLanguage")) return;  // no mission controller in the scene
    OpenDialog(missionsBox, "");
}

void PageMainGame::ButtonChallengeClick() {
    PlayButtonSound();
    if (!Ask(challengeBox, "UpdateLanguage")) return;
    OpenDialog(challengeBox, "");
}

void PageMainGame::ButtonRateClick() {
    PlayButtonSound();
    OpenDialog(rateBox, "StartShowMessage", true);
}

void PageMainGame::ButtonShareFacebook() {
    PlayButtonSound();
    OpenDialog(shareFBBox, "StartShowMessage", true);
}

void PageMainGame::ButtonInviteFacebook() {
    PlayButtonSound();
    // Below 1 the request goes straight to the social service and no dialog opens; from 1 upwards
    // the invite dialog opens instead.
    if (Modules::coinMaxInvite < 1) {
        platform::AppRequest invitation;
        invitation.message = Modules::Text(AllLanguages::menuMessageInvite);
        invitation.title = Modules::Text(AllLanguages::menuTitleInvite);
        invitation.maxRecipients = kMaxInviteRecipients;
        Services().Social().SendAppRequest(invitation);
        return;
    }
    OpenDialog(inviteFBBox, "StartShowMessage", true);
}

// The sound comes before the checks, so a refused press is still heard. A second press during a
// pause ends at the time scale test.
void PageMainGame::ButtonPauseGameClick() {
    PlayButtonSound();
    if (Modules::startViewOnline) return;
    // Only a run in play pauses, and never over a dialog already open (the pause dialog itself, its
    // count-down, the save-me offer).
    if (Modules::statusGame != StatusGame::play || world().clock().timeScale == 0 || !CheckNoMessageShow()) return;
    // Without its dialog the pause could not be left again.
    if (!OpenDialog(mesPauseGame, "ShowMessageBox")) return;
    // From the next frame OnFrame lets go of the held swipe and returns early, so the back key,
    // the keyboard and the opening all rest until something sets the scale above 0 again.
    world().clock().timeScale = 0;
}

// Acts on losing the focus and not on its return: the player comes back to the open pause dialog
// and leaves it by hand. A two-player race goes on, because ButtonPauseGameClick returns early
// there.
void PageMainGame::OnApplicationPause(bool paused) {
    if (paused && Modules::statusGame == StatusGame::play && world().clock().timeScale != 0) ButtonPauseGameClick();
}

void PageMainGame::SetRecordIcon(engine::Color color) {
    if (engine::Image* icon = imgRecordIcon.get()) icon->color = color;
}

// Compares the page's own status with the service. ButtonRecord calls it first; otherwise a
// recording that had ended at status 1 would be asked to pause instead of a new one being started.
void PageMainGame::ForgetEndedRecording() {
    const platform::RecorderService& service = Services().Recorder();
    if (statusRecord == 0 || service.IsRecording() || service.IsPaused()) return;
    // The recording ended by itself (its disk filled, its encoder failed): the button starts anew.
    statusRecord = 0;
    SetRecordIcon(colorRecordStop);
}

void PageMainGame::ButtonRecord() {
    Recorder* recorder = Recorder::Instance;
    if (!recorder) return;
    ForgetEndedRecording();
    // Presses go 0 to 1 (start), 1 to 2 (pause), 2 to 1 (resume) and so on; ButtonStopRecord and a
    // successful share lead back to 0. Status and icon change only when the recorder reports
    // success, so a refused press can be repeated. A paused recording has the same icon colour as
    // a stopped one.
    switch (statusRecord) {
        case 0:
            if (recorder->StartRecord()) {
                statusRecord = 1;
                SetRecordIcon(colorRecordStart);
            }
            break;
        case 1:
            if (recorder->PauseRecord()) {
                statusRecord = 2;
                SetRecordIcon(colorRecordStop);
            }
            break;
        default:
            if (recorder->ResumeRecord()) {
                statusRecord = 1;
                SetRecordIcon(colorRecordStart);
            }
            break;
    }
}

// ResetGame calls this too, so a recording does not run on from one run into the menu. When
// nothing was stopped, status and icon stay as they are.
void PageMainGame::ButtonStopRecord() {
    if (Recorder::Instance && Recorder::Instance->StopRecord()) {
        statusRecord = 0;
        SetRecordIcon(colorRecordStop);
    }
}

void PageMainGame::ShowCrashSparks(engine::Vec3 point) {
    const engine::Object* model = effectCrash.get();
    if (!model) return;
    // Placed first and given its parent afterwards, since `point` is a place in the world and not
    // relative to containMainGame.
    engine::Object* sparks = world().Instantiate(*model, point, engine::Quat{});
    if (engine::Object* parent = containMainGame.get()) sparks->transform().SetParent(&parent->transform(), true);
}

void PageMainGame::ButtonPlayRecord() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (Recorder::Instance) Recorder::Instance->PlayRecord();
}

void PageMainGame::ButtonUploadVideo(engine::Object* myButton) {
    // Where recording is supported the button stays enabled even if sharing fails, so the player
    // can try again. After a share the status is 0 and the next press of the record button starts
    // a new recording.
    if (Services().Recorder().IsSupported()) {
        if (Recorder::Instance && Recorder::Instance->ShareRecord()) {
            statusRecord = 0;
            SetRecordIcon(colorRecordStop);
        }
        return;
    }
    if (myButton)
        if (auto* status = myButton->GetComponent<ButtonStatus>()) status->Disable();
}
