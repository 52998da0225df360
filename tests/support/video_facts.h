#pragma once
// What a video file holds, read back with FFmpeg's decoders: the tests' independent look at what the
// recorder wrote.
#include <filesystem>
#include <string>
#include <vector>

namespace test {

struct VideoFacts {
    std::string error;  ///< empty when the file could be read to its end
    std::string codec;  ///< of the pictures ("h264")
    int width = 0, height = 0;
    int pictures = 0;
    double seconds = 0;  ///< from the first picture to the end of the last
    int soundRate = 0;   ///< 0 without sound
    double soundSeconds = 0;
    std::vector<double> redAt;  ///< mean red (0..255) of each picture, in order
};

VideoFacts ReadVideoFacts(const std::filesystem::path& file);

}  // namespace test
