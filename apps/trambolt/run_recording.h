#pragma once
// The desktop's services and the recorder's feed.
//
// DesktopServiceParts: the services of a run of the executable. With a window: reminders through the
// desktop (DesktopReminderService, kept in the data folder) and the video recorder (recordings in the
// data folder's "recordings"). With --record FILE: the video recorder records the whole session to
// FILE. Otherwise (headless, tests) everything offline, so a headless run touches nothing outside
// its data folder. The rest is offline but for the clock.
//
// RunRecording feeds the video recorder after each frame: the screen as drawn and the frame's sound
// (mixed from the same voices the sound device plays, so the file has the game's sound even without a
// sound card), and draws a recording being played back over the screen (a click ends it). Made
// before the world and destroyed after it (it is the scene's sound output meanwhile).
#include <filesystem>
#include <memory>
#include <string>

#include "apps/trambolt/options.h"
#include "platform/services/services.h"

namespace platform {
class VideoRecorderService;
}
class FrontEnd;
enum class FrontEndKind;

struct DesktopServices {
    platform::ServiceParts parts;
    platform::VideoRecorderService* recorder = nullptr;  ///< in `parts`, when it is the video recorder
};
DesktopServices DesktopServiceParts(const GameOptions& options, FrontEndKind kind, const std::filesystem::path& dataFolder);

class RunRecording {
public:
    RunRecording(FrontEnd& frontEnd, platform::VideoRecorderService& recorder);
    ~RunRecording();
    RunRecording(const RunRecording&) = delete;
    RunRecording& operator=(const RunRecording&) = delete;

    /// After the world's frame of `seconds`, before the front end shows it.
    void AfterFrame(double seconds);
    /// Ends a session recording; false with `error` set when the file could not be completed.
    bool Finish(std::string& error);

    struct SoundTap;

private:
    FrontEnd& frontEnd_;
    platform::VideoRecorderService& recorder_;
    std::unique_ptr<SoundTap> tap_;
    std::string failure_;
};
