/*
 * Tracks a recording with two flags, recording_ and paused_, and counts the requests that succeed
 * for a test to read. `ready` gates the operations, and Fire() updates it from a readyForRecording
 * event even when no listener is set.
 */
#include "platform/recorder/fake_recorder_service.h"

namespace platform {

bool FakeRecorderService::StartRecording() {
    if (!ready || recording_) return false;
    recording_ = true;
    paused_ = false;
    return true;
}

bool FakeRecorderService::StopRecording() {
    if (!ready || !recording_) return false;
    // A paused recording can be stopped directly, so both flags drop together; a leftover paused_
    // would let ResumeRecording() succeed with nothing open.
    recording_ = paused_ = false;
    ++recordingsMade;
    return true;
}

bool FakeRecorderService::PauseRecording() {
    if (!ready || !IsRecording()) return false;
    paused_ = true;
    return true;
}

bool FakeRecorderService::ResumeRecording() {
    if (!ready || !paused_) return false;
    paused_ = false;
    return true;
}

bool FakeRecorderService::TakeThumbnail() {
    if (!ready) return false;
    ++thumbnails;
    return true;
}

bool FakeRecorderService::PlayLastRecording() {
    if (!ready || recordingsMade == 0) return false;
    ++replays;
    return true;
}

bool FakeRecorderService::ShowShareDialog() {
    if (!ready || recordingsMade == 0) return false;
    ++shareDialogs;
    return true;
}

bool FakeRecorderService::Fire(const RecorderEvent& event) {
    if (event.kind == RecorderEvent::Kind::readyForRecording) ready = event.ready;
    if (!listener_.IsSet()) return false;
    listener_.Fire(event);
    return true;
}

}  // namespace platform
