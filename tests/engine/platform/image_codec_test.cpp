/*
 * Encodes synthetic pictures and decodes them again, asking for identical bytes from PNG and a
 * bounded error from JPEG. The damage test builds a table of truncated, altered and random inputs
 * that must decode to nothing, then decodes the untouched sources, since a decoder that refused
 * everything would otherwise pass. One of those inputs needs a recomputed PNG chunk checksum, and
 * the CRC-32 function it relies on is checked first. The last test goes through a real file and
 * counts the warnings from refused writes.
 */
#include "engine/platform/image_codec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "engine/platform/crc32.h"
#include "tests/engine/platform/test_support.h"
#include "tests/support/files.h"

namespace engine {
namespace {

// Smooth colour ramps with a varying alpha: exact for PNG, easy for JPEG.
Picture Gradient(int width, int height) {
    Picture image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The first column gets 0 and the last 255: at width 37, x = 18 gives 18 * 255 / 36 =
            // 127. Both sides must be at least 2, or a divisor here or in the next line is zero.
            image.rgba.push_back(static_cast<uint8_t>(x * 255 / (width - 1)));
            image.rgba.push_back(static_cast<uint8_t>(y * 255 / (height - 1)));
            image.rgba.push_back(static_cast<uint8_t>(128 + (x - y) / 2));
            image.rgba.push_back(static_cast<uint8_t>((x * 7 + y * 3) % 256));
        }
    return image;
}

TEST(Crc32, MatchesTheStandardCheckValueAlsoInPieces) {
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    // The second argument carries on from the checksum of the earlier bytes, so two pieces give
    // the value of the whole.
    EXPECT_EQ(Crc32("6789", Crc32("12345")), 0xCBF43926u);
    EXPECT_EQ(Crc32(""), 0u);
}

TEST(ImageCodec, PngRoundTripIsExact) {
    const Picture original = Gradient(37, 23);
    std::vector<uint8_t> png = EncodePng(original);
    ASSERT_FALSE(png.empty());
    std::optional<Picture> decoded = DecodeImage(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 37);
    EXPECT_EQ(decoded->height, 23);
    EXPECT_EQ(decoded->rgba, original.rgba);
}

TEST(ImageCodec, JpegRoundTripIsCloseAndOpaque) {
    const Picture original = Gradient(80, 60);
    for (int quality : {kDefaultJpegQuality, 95}) {
        std::vector<uint8_t> jpeg = EncodeJpeg(original, quality);
        ASSERT_FALSE(jpeg.empty());
        std::optional<Picture> decoded = DecodeImage(jpeg);
        ASSERT_TRUE(decoded) << quality;
        ASSERT_EQ(decoded->width, 80);
        ASSERT_EQ(decoded->height, 60);
        ASSERT_EQ(decoded->rgba.size(), original.rgba.size());
        long error = 0;
        int worst = 0;
        for (size_t i = 0; i < original.rgba.size(); ++i) {
            // JPEG stores no alpha, so the decoder has to fill in 255 whatever the source held;
            // these bytes stay out of the error sums.
            if (i % 4 == 3) {
                EXPECT_EQ(decoded->rgba[i], 255);
                continue;
            }
            int d = std::abs(int{decoded->rgba[i]} - int{original.rgba[i]});
            error += d;
            worst = std::max(worst, d);
        }
        double mean = static_cast<double>(error) / (80 * 60 * 3);
        EXPECT_LT(mean, 3.0) << "quality " << quality;
        // A single channel off by 200 adds only 200 / 14400 to the mean, so local damage needs
        // this separate bound.
        EXPECT_LT(worst, 40) << "quality " << quality;
    }
    EXPECT_LT(EncodeJpeg(original, 10).size(), EncodeJpeg(original, 95).size());
    EXPECT_FALSE(EncodeJpeg(original, 1000).empty());  // clamped, not refused
}

TEST(ImageCodec, DamagedOrForeignDataDecodesToNothing) {
    const Picture original = Gradient(40, 30);
    const std::vector<uint8_t> png = EncodePng(original);
    const std::vector<uint8_t> jpeg = EncodeJpeg(original, 80);
    auto head = [](const std::vector<uint8_t>& bytes, size_t n) {
        return std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    };

    std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
        {"empty", {}},
        {"three bytes", {0x89, 'P', 'N'}},
        {"bmp header", {'B', 'M', 0, 0, 0, 0}},
    };
    // 33 bytes are the 8-byte signature and the complete 25-byte IHDR chunk; size - 12 drops
    // exactly the closing IEND chunk, and size - 1 cuts into that chunk's checksum.
    for (size_t n : {size_t{8}, size_t{20}, size_t{33}, png.size() / 2, png.size() - 12, png.size() - 1})
        cases.emplace_back("png truncated to " + std::to_string(n), head(png, n));
    for (size_t n : {size_t{3}, size_t{20}, size_t{200}, jpeg.size() / 2, jpeg.size() - 2})
        cases.emplace_back("jpeg truncated to " + std::to_string(n), head(jpeg, n));
    std::vector<uint8_t> flipped = png;
    flipped[png.size() / 2] ^= 0x10;  // inside the pixel data
    cases.emplace_back("png with a flipped byte", flipped);
    std::vector<uint8_t> wide = png;
    // The width is big-endian in bytes 16 to 19, so 40 becomes 0x7F000028.
    wide[16] = 0x7F;  // IHDR width far over the limit, checksum fixed so only the size is wrong
    uint32_t crc = Crc32(std::span<const uint8_t>(wide.data() + 12, 17));  // "IHDR" and its 13 bytes
    // PNG stores the checksum high byte first: i = 0 writes crc >> 24 at byte 29, i = 3 the low
    // byte at byte 32.
    for (int i = 0; i < 4; ++i) wide[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    cases.emplace_back("png wider than the limit", wide);

    std::mt19937 rng(3);
    // The good prefixes let random bytes get beyond the signature check and into the parsing.
    for (const std::vector<uint8_t>& prefix : {std::vector<uint8_t>{}, head(png, 8), head(jpeg, 3), head(jpeg, 200)}) {
        std::vector<uint8_t> garbage = prefix;
        for (int i = 0; i < 2000; ++i) garbage.push_back(static_cast<uint8_t>(rng()));
        cases.emplace_back("garbage after " + std::to_string(prefix.size()) + " good bytes", garbage);
    }

    for (const auto& [what, bytes] : cases) EXPECT_FALSE(DecodeImage(bytes)) << what;
    EXPECT_TRUE(DecodeImage(png));  // the sources themselves are fine
    EXPECT_TRUE(DecodeImage(jpeg));
}

TEST(ImageCodec, WritePngWritesAFileThatDecodesBack) {
    test::TempFolder folder;
    const Picture original = Gradient(16, 9);
    ASSERT_TRUE(WritePng(folder / "shot.png", original));
    const std::vector<uint8_t> bytes = ::test::ReadBytes(folder / "shot.png");
    std::optional<Picture> decoded = DecodeImage(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->rgba, original.rgba);

    test::LogCapture log;
    EXPECT_FALSE(WritePng(folder / "missing" / "shot.png", original));
    EXPECT_FALSE(WritePng(folder / "empty.png", Picture{}));
    EXPECT_EQ(log.Count(LogLevel::warning), 2u);
}

}  // namespace
}  // namespace engine
