/*
 * Passes the game's recording requests to the platform's recorder service and tracks, in two
 * flags, what the service reports back. The listener set at the first tick turns `isEnable` on or
 * off, and each operation checks that flag before it asks the service for anything. StartRecord
 * marks a video as available; the upload and failure events take the mark away.
 */
#include "game/services/recorder.h"

#include "engine/core/log.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "platform/services/world_services.h"

namespace {

platform::RecorderService& Service(const engine::Component& c) { return platform::ServicesOf(&c.world()).Recorder(); }

}  // namespace

void Recorder::OnCreate() { Instance = this; }

void Recorder::OnFirstTick() {
    Service(*this).SetListener([this](const platform::RecorderEvent& event) {
        switch (event.kind) {
            // The event carries the state itself, so a later one with `ready` false turns the
            // operations off again.
            case platform::RecorderEvent::Kind::readyForRecording: isEnable = event.ready; break;
            case platform::RecorderEvent::Kind::uploadCompleted: isAvailableVideo = false; break;
            case platform::RecorderEvent::Kind::recordingFailed:
                // What was recorded is gone: nothing is left to play or share.
                isAvailableVideo = false;
                engine::Log::Warning("recording stopped: " + event.message);
                break;
        }
    });
}

void Recorder::OnDestroyed() {
    // The listener captures `this`, so it has to be removed before the component is gone.
    Service(*this).SetListener({});
    // If another Recorder has been created since, Instance already points to it and must stay.
    if (Instance == this) Instance = nullptr;
}

bool Recorder::StartRecord() {
    if (!isEnable || !Service(*this).StartRecording()) return false;
    // Set only once the service has agreed to start, so a refused start leaves the flag as it was.
    isAvailableVideo = true;
    return true;
}

bool Recorder::StopRecord() {
    platform::RecorderService& s = Service(*this);
    if (!isEnable || !(s.IsRecording() || s.IsPaused())) return false;
    return s.StopRecording();
}

bool Recorder::PauseRecord() {
    platform::RecorderService& s = Service(*this);
    if (!isEnable || !s.IsRecording()) return false;
    return s.PauseRecording();
}

bool Recorder::ResumeRecord() {
    platform::RecorderService& s = Service(*this);
    if (!isEnable || !s.IsPaused()) return false;
    return s.ResumeRecording();
}

bool Recorder::TakeThumbnail() { return isEnable && Service(*this).TakeThumbnail(); }

bool Recorder::PlayRecord() { return isEnable && Service(*this).PlayLastRecording(); }

bool Recorder::SetThumbnail(engine::TextureId texture) {
    if (!isEnable) return false;
    Service(*this).SetThumbnailTarget(texture);
    // True means only that the target was handed over; the call's outcome is not checked.
    return true;
}

bool Recorder::ShareRecord() {
    if (!isEnable) return false;
    platform::RecorderService& s = Service(*this);
    const std::string& title = Modules::Text(AllLanguages::notifiTitle);
    // The metadata goes in before the dialog opens, with the game's own name when the table gives
    // no title.
    s.SetMetadata("name", title.empty() ? AllLanguages::gameName : title);
    s.SetMetadata("score", Modules::totalScore);
    return s.ShowShareDialog();
}
