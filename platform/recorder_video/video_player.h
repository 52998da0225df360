#pragma once
// Reads the pictures of a video file back, in order, as RGBA (top row first) at the file's size:
// what the recorder shows when the last recording is played in the game, and what tests read.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct VideoPicture {
    int width = 0, height = 0;
    double seconds = 0;  ///< when it shows, from the start
    std::vector<uint8_t> rgba;
};

class VideoPlayer {
public:
    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    /// False with error() set when the file cannot be read as a video.
    bool Open(const std::filesystem::path& path);
    /// The next picture; false at the end or on a damaged file.
    bool Next(VideoPicture& picture);
    const std::string& error() const { return error_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

}  // namespace platform
