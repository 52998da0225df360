/*
 * Turns the frames and sound handed in by the application into a video file, and plays that file
 * back through the renderer. A recording goes from Begin through AddFrame, which opens the encoder
 * with the first picture, to End, which renames the part file into place; an encoder or rename
 * failure goes through Abort, which queues an event. A set encoder_ means that a recording runs,
 * paused or not, and starting, playing and sharing are refused meanwhile. Events wait in a queue
 * until Poll hands them to the listener.
 */
#include "platform/recorder_video/video_recorder_service.h"

#include <chrono>

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/image_codec.h"
#include "engine/render/renderer.h"

extern char** environ;

namespace platform {

namespace {

std::filesystem::path WithExtension(std::filesystem::path p, const char* extension) {
    p.replace_extension(extension);
    return p;
}

void RemoveQuietly(const std::filesystem::path& p) {
    std::error_code ignored;
    std::filesystem::remove(p, ignored);
}

}  // namespace

VideoRecorderService::VideoRecorderService(VideoRecorderOptions options) : options_(std::move(options)) {
    std::error_code ignored;
    // A file left by an earlier run counts as the last recording, so it can be played and shared
    // at once.
    hasRecording_ = std::filesystem::is_regular_file(options_.file, ignored);
    // A part file left by a run that ended without stopping its recording is no recording.
    RemoveQuietly(PartFile());
    if (options_.session && !Begin()) engine::Log::Warning("the session is not recorded");
}

// A recording still running is finished and renamed like a stopped one. WNOHANG keeps shutdown
// from waiting for a folder opener that is still running.
VideoRecorderService::~VideoRecorderService() {
    if (encoder_) End();
    if (renderer_ && playbackTexture_.value) renderer_->DestroyTexture(playbackTexture_);
    if (opener_ > 0) waitpid(opener_, nullptr, WNOHANG);
}

// Appends to the whole name instead of replacing the extension: run.mp4 gives run.mp4.part, in the
// same folder, so the final rename does not cross file systems.
std::filesystem::path VideoRecorderService::PartFile() const {
    std::filesystem::path p = options_.file;
    p += ".part";
    return p;
}
std::filesystem::path VideoRecorderService::ThumbnailFile() const { return WithExtension(options_.file, ".png"); }
std::filesystem::path VideoRecorderService::MetadataFile() const { return WithExtension(options_.file, ".json"); }

// Works the answer out once and keeps it. If the background check has been started, get() waits
// for its result, and it may be called only once on a future; otherwise the check runs on the
// calling thread.
bool VideoRecorderService::IsSupported() const {
    if (!supported_) supported_ = supportCheck_.valid() ? supportCheck_.get() : VideoEncoder::Available();
    return *supported_;
}

// Makes the folder and a new encoder and sets the recording clock to 0. A file that cannot be
// opened therefore shows up at the first AddFrame, not here.
bool VideoRecorderService::Begin() {
    std::error_code ec;
    if (options_.file.has_parent_path()) std::filesystem::create_directories(options_.file.parent_path(), ec);
    auto encoder = std::make_unique<VideoEncoder>();
    VideoFormat format;
    format.framesPerSecond = options_.framesPerSecond;
    format.sampleRate = options_.sampleRate;
    // The picture size is the screen's, known with the first frame; the file opens then.
    encoder_ = std::move(encoder);
    encoderFormat_ = format;
    lastFailure_.clear();
    opened_ = false;
    paused_ = false;
    recordedSeconds_ = 0;
    return true;
}

bool VideoRecorderService::End() {
    // Moving the encoder out first makes the recording count as over on every path below,
    // including the failures.
    std::unique_ptr<VideoEncoder> encoder = std::move(encoder_);
    paused_ = false;
    if (!opened_) {
        engine::Log::Warning("recording stopped before anything was drawn: no video");
        return false;
    }
    opened_ = false;
    if (!encoder->Finish()) {
        Abort(encoder->error());
        return false;
    }
    std::error_code ec;
    // The rename comes after Finish has closed the file. It replaces an earlier recording in one
    // step, so the final name holds either the old video or the complete new one.
    std::filesystem::rename(PartFile(), options_.file, ec);
    if (ec) {
        Abort("cannot name the video " + options_.file.filename().string() + ": " + ec.message());
        return false;
    }
    hasRecording_ = true;
    engine::Log::Info("recording saved: " + options_.file.string());
    return true;
}

void VideoRecorderService::Abort(const std::string& why) {
    encoder_.reset();
    opened_ = false;
    paused_ = false;
    RemoveQuietly(PartFile());
    lastFailure_ = why;
    engine::Log::Warning("recording failed: " + why);
    RecorderEvent event;
    event.kind = RecorderEvent::Kind::recordingFailed;
    event.message = why;
    // Queued rather than fired, so the listener is not called from inside AddFrame, AddSound or
    // End.
    Emit(std::move(event));
}

bool VideoRecorderService::StartRecording() {
    // IsSupported is asked last because it may have to wait for the encoder check.
    if (options_.session || encoder_ || !IsSupported()) return false;
    StopPlayback();
    return Begin();
}

bool VideoRecorderService::StopRecording() {
    if (options_.session || !encoder_) return false;
    return End();
}

// While paused, AddFrame and AddSound return early and recordedSeconds_ stands still, so the video
// goes on without a gap after ResumeRecording.
bool VideoRecorderService::PauseRecording() {
    if (options_.session || !IsRecording()) return false;
    paused_ = true;
    return true;
}

bool VideoRecorderService::ResumeRecording() {
    if (options_.session || !IsPaused()) return false;
    paused_ = false;
    return true;
}

bool VideoRecorderService::FinishSession() { return options_.session && encoder_ && End(); }

void VideoRecorderService::AddFrame(std::span<const uint8_t> rgba, int width, int height, double seconds) {
    if (!IsCapturing() || width <= 0 || height <= 0) return;
    if (!opened_) {
        // The first picture fixes the size of the file; the encoder scales later ones of another
        // size to it.
        encoderFormat_.width = width;
        encoderFormat_.height = height;
        if (!encoder_->Open(PartFile(), encoderFormat_)) return Abort(encoder_->error());
        opened_ = true;
    }
    // The picture of the moment this frame began, on the file's frame clock.
    const auto index = static_cast<int64_t>(std::floor(recordedSeconds_ * options_.framesPerSecond + 0.5));
    // Advanced after the index is taken, so the first picture gets index 0. With a 60 a second
    // file and a game drawing 30 a second, the indices run 0, 2, 4, and each picture stays on over
    // the gap.
    recordedSeconds_ += seconds;
    if (!encoder_->AddPicture(rgba, width, height, index)) return Abort(encoder_->error());
    lastFrame_.width = width;
    lastFrame_.height = height;
    // Kept after the recording ends too, so TakeThumbnail still has a picture then.
    lastFrame_.rgba.assign(rgba.begin(), rgba.end());
}

void VideoRecorderService::AddSound(std::span<const float> samples) {
    // Sound that comes before the first picture is dropped, because the file opens only once
    // AddFrame knows the size.
    if (!IsCapturing() || !opened_) return;
    if (!encoder_->AddSound(samples)) Abort(encoder_->error());
}

bool VideoRecorderService::TakeThumbnail() {
    if (lastFrame_.rgba.empty()) return false;
    engine::Picture picture{lastFrame_.width, lastFrame_.height, lastFrame_.rgba};
    if (!engine::WritePng(ThumbnailFile(), picture)) {
        engine::Log::Warning("cannot write the thumbnail " + ThumbnailFile().string());
        return false;
    }
    // The texture on screen changes only after the PNG has been written, so a failed thumbnail
    // leaves the old one showing.
    if (renderer_ && thumbnailTarget_.value)
        renderer_->UpdateTexture(thumbnailTarget_, lastFrame_.width, lastFrame_.height, lastFrame_.rgba);
    return true;
}

bool VideoRecorderService::PlayLastRecording() {
    if (!hasRecording_ || encoder_) return false;
    // Opened in a local player first, so a failure leaves a playback that is already running as it
    // was.
    auto player = std::make_unique<VideoPlayer>();
    if (!player->Open(options_.file)) {
        engine::Log::Warning("cannot play the recording: " + player->error());
        return false;
    }
    player_ = std::move(player);
    playbackSeconds_ = 0;
    // Decoding the first picture ahead refuses a file without readable pictures here, before
    // anything is drawn.
    nextReady_ = player_->Next(next_);
    if (!nextReady_) {
        StopPlayback();
        return false;
    }
    // Otherwise the last picture of an earlier playback could be drawn again at the start of this
    // one.
    shown_ = {};
    return true;
}

void VideoRecorderService::StopPlayback() {
    player_.reset();
    nextReady_ = false;
}

bool VideoRecorderService::DrawPlayback(double seconds, int screenWidth, int screenHeight) {
    if (!player_) return false;
    // Take every picture whose moment has come; the last of them is shown.
    while (nextReady_ && next_.seconds <= playbackSeconds_ + 1e-6) {
        // Swapping passes the old pixel buffer to next_, where Next can reuse its memory.
        std::swap(shown_, next_);
        nextReady_ = player_->Next(next_);
    }
    playbackSeconds_ += seconds;
    // The last picture stays for one frame of the file's rate: at 60 a second and a last picture
    // at 2.0 s, playback ends once the clock passes about 2.017 s.
    if (!nextReady_ && playbackSeconds_ > shown_.seconds + 1.0 / options_.framesPerSecond) {
        StopPlayback();
        return false;
    }
    // Without a renderer the clock has still moved on, so playback ends at the same moment.
    if (!renderer_ || shown_.rgba.empty()) return true;
    if (!playbackTexture_.value)
        playbackTexture_ = renderer_->CreateTexture(shown_.width, shown_.height, shown_.rgba);
    else
        renderer_->UpdateTexture(playbackTexture_, shown_.width, shown_.height, shown_.rgba);
    // The picture over the whole screen, letterboxed to keep its shape.
    const float sw = static_cast<float>(screenWidth), sh = static_cast<float>(screenHeight);
    // The smaller ratio fits both sides: a 480x800 picture on a 1920x1080 screen gives min(4,
    // 1.35) = 1.35, so the quad is 648x1080 and starts at x = 636. The black clear colour fills
    // the bars.
    const float scale = std::min(sw / static_cast<float>(shown_.width), sh / static_cast<float>(shown_.height));
    const float w = static_cast<float>(shown_.width) * scale, h = static_cast<float>(shown_.height) * scale;
    engine::UiQuad quad;
    quad.rect = {(sw - w) / 2, (sh - h) / 2, w, h};
    quad.color = {1, 1, 1, 1};
    quad.texture = playbackTexture_;
    engine::UiPass pass;
    pass.canvasWidth = sw;
    pass.canvasHeight = sh;
    renderer_->BeginFrame(screenWidth, screenHeight, {0, 0, 0, 1});
    renderer_->DrawUi(pass, std::span<const engine::UiQuad>(&quad, 1));
    renderer_->EndFrame();
    return true;
}

bool VideoRecorderService::ShowShareDialog() {
    if (!hasRecording_ || encoder_) return false;
    nlohmann::json meta = nlohmann::json::object();
    for (const auto& [key, value] : metadata_) {
        if (const auto* text = std::get_if<std::string>(&value))
            meta[key] = *text;
        else
            meta[key] = std::get<float>(value);
    }
    // Set after the game's own entries, so a "video" key among those is overwritten.
    meta["video"] = options_.file.filename().string();
    std::error_code ec;
    if (std::filesystem::is_regular_file(ThumbnailFile(), ec)) meta["thumbnail"] = ThumbnailFile().filename().string();
    std::string error;
    // A failure here is only logged; the folder still opens.
    if (!engine::WriteFileAtomically(MetadataFile(), meta.dump(2) + "\n", &error))
        engine::Log::Warning("cannot write the recording's details: " + error);

    // Sharing on a desktop: the folder that holds the video opens in the file manager, and the log
    // names the file for copying.
    engine::Log::Info("recording to share: " + std::filesystem::absolute(options_.file, ec).string());
    const std::string folder = std::filesystem::absolute(options_.file, ec).parent_path().string();
    // waitpid answers 0 while the opener still runs, and then no second one is started.
    if (opener_ > 0 && waitpid(opener_, nullptr, WNOHANG) != 0) opener_ = -1;
    if (opener_ <= 0 && !options_.folderOpener.empty()) {
        const char* argv[] = {options_.folderOpener.c_str(), folder.c_str(), nullptr};
        pid_t pid = -1;
        if (posix_spawnp(&pid, argv[0], nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0)
            opener_ = pid;
        else
            engine::Log::Info("no file manager to open (" + options_.folderOpener + "): the path is above");
    }
    return true;
}

void VideoRecorderService::Poll() {
    if (opener_ > 0 && waitpid(opener_, nullptr, WNOHANG) != 0) opener_ = -1;
    // Opening the encoder's libraries takes a while, and while it maps them no other thread can
    // open a library or look a symbol up, as the GL driver does when it first compiles for the
    // first frame, which the first Poll comes with: the check starts with the second Poll, and the
    // readiness answer comes with the first Poll that finds it done.
    ++polls_;
    if (!readyTold_ && !options_.session && !supported_) {
        if (polls_ < 2) return DeliverEvents();
        if (!supportCheck_.valid()) supportCheck_ = std::async(std::launch::async, &VideoEncoder::Available);
        // A wait of zero seconds asks without blocking. Until the check is done, events already
        // queued still go out.
        if (supportCheck_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return DeliverEvents();
    }
    if (!readyTold_) {
        readyTold_ = true;
        RecorderEvent ready;
        ready.kind = RecorderEvent::Kind::readyForRecording;
        ready.ready = !options_.session && IsSupported();
        if (!IsSupported()) engine::Log::Warning("no H.264 encoder on this machine: recording is off");
        Emit(ready);
    }
    DeliverEvents();
}

// Each event leaves the queue before the listener runs, so a listener may start or stop a
// recording; events added by that go out in the same loop.
void VideoRecorderService::DeliverEvents() {
    while (!events_.empty()) {
        RecorderEvent event = std::move(events_.front());
        events_.pop_front();
        listener_.Fire(event);
    }
}

}  // namespace platform
