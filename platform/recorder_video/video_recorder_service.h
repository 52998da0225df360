#pragma once
// The desktop's gameplay recorder: records the game's own pictures and sound into an MP4 file
// (VideoEncoder), takes a thumbnail, plays the last recording back over the screen and shares it by
// opening the folder that holds it.
//
// The application feeds it: after each drawn frame, AddFrame with the screen and the frame's
// seconds, and AddSound with the frame's mixed sound (mono, 44100 a second); both are kept only
// while a recording runs (IsCapturing). The recording is written under a temporary name beside the
// final one ("<name>.part") and renamed when it stops, so a recording that fails (a full disk, the
// encoder) leaves nothing under its name: the part file is removed and a recordingFailed event says
// why.
//
// Files, for a recording "<folder>/<stem>.mp4": the thumbnail "<stem>.png" and, once shared, the
// metadata "<stem>.json" ({"name": ..., "score": ..., "video": ..., "thumbnail": ...}).
//
// A session recording (`session`) starts at construction and runs until FinishSession or the
// service's end, whatever the game asks: the game is told the recorder is not ready.
//
// The readiness answer (readyForRecording) comes from Poll once the machine's encoder is known:
// the check, which opens FFmpeg's libraries, starts with the second Poll (after the game's first
// frame) on a thread of its own, and the first Poll that finds it done tells (a session's answer,
// never ready, comes with the first Poll).
//
// Main thread only; events from Poll.
#include <deque>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "engine/render/render_types.h"
#include "platform/common/listener_slot.h"
#include "platform/recorder/recorder_service.h"
#include "platform/recorder_video/video_encoder.h"
#include "platform/recorder_video/video_player.h"

namespace engine {
class Renderer;
}

namespace platform {

struct VideoRecorderOptions {
    std::filesystem::path file;  ///< where the recording goes (an existing one is replaced)
    int framesPerSecond = 60;
    int sampleRate = 44100;
    bool session = false;
    /// Opens a folder for the player to share the video from; empty opens nothing.
    std::string folderOpener = "xdg-open";
};

class VideoRecorderService final : public RecorderService {
public:
    explicit VideoRecorderService(VideoRecorderOptions options);
    ~VideoRecorderService() override;

    /// Where thumbnails and played-back pictures are drawn; none until set. It must outlive the
    /// service or be replaced by null first.
    void SetRenderer(engine::Renderer* renderer) { renderer_ = renderer; }

    void SetListener(Listener listener) override { listener_.Set(std::move(listener)); }
    bool IsSupported() const override;
    bool StartRecording() override;
    bool StopRecording() override;
    bool PauseRecording() override;
    bool ResumeRecording() override;
    bool IsRecording() const override { return encoder_ && !paused_; }
    bool IsPaused() const override { return encoder_ && paused_; }
    bool TakeThumbnail() override;
    void SetThumbnailTarget(engine::TextureId texture) override { thumbnailTarget_ = texture; }
    bool PlayLastRecording() override;
    void SetMetadata(const std::string& key, const std::string& value) override { metadata_[key] = value; }
    void SetMetadata(const std::string& key, float value) override { metadata_[key] = value; }
    bool ShowShareDialog() override;
    void Poll() override;

    /// Whether AddFrame and AddSound are kept now.
    bool IsCapturing() const { return IsRecording(); }
    /// The screen as drawn this frame (RGBA, top row first) and the seconds the frame lasted.
    void AddFrame(std::span<const uint8_t> rgba, int width, int height, double seconds);
    void AddSound(std::span<const float> samples);
    /// Ends a session recording; true when the file is complete.
    bool FinishSession();

    /// While a recording plays back: draws its picture of this moment over the whole screen and
    /// moves on by `seconds`. False once it has ended (or none plays).
    bool DrawPlayback(double seconds, int screenWidth, int screenHeight);
    bool IsPlayingBack() const { return player_ != nullptr; }
    void StopPlayback();

    const std::filesystem::path& file() const { return options_.file; }
    std::filesystem::path PartFile() const;
    std::filesystem::path ThumbnailFile() const;
    std::filesystem::path MetadataFile() const;
    /// A complete recording is at file().
    bool HasRecording() const { return hasRecording_; }
    /// Why the last recording failed; empty when none has.
    const std::string& lastFailure() const { return lastFailure_; }

private:
    // Whether this machine can encode, asked once; the second Poll starts working it out beside the game.
    mutable std::future<bool> supportCheck_;
    int polls_ = 0;
    mutable std::optional<bool> supported_;
    bool Begin();
    bool End();
    void Abort(const std::string& why);
    void Emit(RecorderEvent event) { events_.push_back(std::move(event)); }
    void DeliverEvents();

    VideoRecorderOptions options_;
    engine::Renderer* renderer_ = nullptr;
    ListenerSlot<RecorderEvent> listener_;
    std::deque<RecorderEvent> events_;
    bool readyTold_ = false;

    std::unique_ptr<VideoEncoder> encoder_;  // while a recording runs, paused or not
    VideoFormat encoderFormat_;
    bool opened_ = false;  // the part file is open (from the first frame on)
    bool paused_ = false;
    double recordedSeconds_ = 0;
    bool hasRecording_ = false;
    std::string lastFailure_;
    engine::Pixels lastFrame_;

    engine::TextureId thumbnailTarget_;
    std::map<std::string, std::variant<std::string, float>> metadata_;

    std::unique_ptr<VideoPlayer> player_;
    VideoPicture shown_, next_;
    bool nextReady_ = false;
    double playbackSeconds_ = 0;
    engine::TextureId playbackTexture_;
    int opener_ = -1;  // the folder opener's process, until it has ended
};

}  // namespace platform
