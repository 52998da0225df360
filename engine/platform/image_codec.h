#pragma once
// PNG and JPEG in memory: encoding pictures read back from the screen or a render target, and
// decoding downloaded or received ones. Pixels are 8-bit RGBA, rows top to bottom.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace engine {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, row after row from the top
};

/// True when the size is positive and `rgba` holds exactly width * height * 4 bytes.
bool IsValidPicture(const Picture& image);

/// The JPEG quality used when the caller names none.
constexpr int kDefaultJpegQuality = 75;
/// The largest width or height DecodeImage accepts; larger pictures are refused as damaged.
constexpr int kMaxImageSide = 16384;

/// PNG with an alpha channel, lossless. An invalid image (a caller's mistake) asserts in debug
/// builds and gives an empty vector.
std::vector<uint8_t> EncodePng(const Picture& image);
/// Baseline JPEG, 4:2:0, `quality` 1..100 (clamped). Alpha is dropped. An invalid image asserts in
/// debug builds and gives an empty vector.
std::vector<uint8_t> EncodeJpeg(const Picture& image, int quality = kDefaultJpegQuality);
/// Decodes PNG or JPEG, told apart by their first bytes. nullopt for anything else and for damaged
/// data: a truncated file, a PNG chunk whose checksum fails, a JPEG the decoder warns about, or a
/// side over kMaxImageSide. JPEGs decode with alpha 255.
std::optional<Picture> DecodeImage(std::span<const uint8_t> bytes);
/// Encodes as PNG and writes it to `file` (its folder must exist); false, with a warning, when the
/// file cannot be written or the image is invalid.
bool WritePng(const std::filesystem::path& file, const Picture& image);

}  // namespace engine
