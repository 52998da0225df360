#pragma once
// Encodes a run into a video file: H.264 pictures (yuv420p) and AAC sound in an MP4 container.
// Pictures come as RGBA, top row first, of any size: each is scaled to the size the file was opened
// with. Sound comes as mono float samples at the opened rate. Time stamps: picture n shows at
// n / framesPerSecond seconds; the sound runs on from 0 at its own rate.
//
// Every call after a failure answers false and does nothing; the message says what failed (a full
// disk reads "no space left on the disk"). Finish writes what is buffered and closes the file; the
// caller decides what becomes of the file.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace platform {

struct VideoFormat {
    int width = 480;   ///< pixels; made even
    int height = 800;  ///< pixels; made even
    int framesPerSecond = 60;
    int sampleRate = 48000;
    int videoBitRate = 2'500'000;
    int soundBitRate = 96'000;
};

class VideoEncoder {
public:
    VideoEncoder();
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    /// Whether this machine's libraries can encode H.264 and AAC.
    static bool Available();

    bool Open(const std::filesystem::path& path, const VideoFormat& format);
    /// The picture of frame `index` (0, 1, ...; increasing, gaps allowed: the last picture stays on).
    bool AddPicture(std::span<const uint8_t> rgba, int width, int height, int64_t index);
    bool AddSound(std::span<const float> samples);
    bool Finish();

    const std::string& error() const { return error_; }
    const VideoFormat& format() const { return format_; }

private:
    struct Impl;
    bool Fail(const std::string& what, int code);
    std::unique_ptr<Impl> impl_;
    VideoFormat format_;
    std::string error_;
};

}  // namespace platform
