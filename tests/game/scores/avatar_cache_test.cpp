// Players' pictures: the lower-left corner kept, one sprite per address.
#include "game/scores/avatar_cache.h"

#include <gtest/gtest.h>

#include "engine/platform/image_codec.h"

namespace {

// Each pixel carries its own position: red is the column and green the row counted from the top,
// both modulo 256. A test can then tell from a kept pixel where it was in the source, for example
// row 299 reads as 43.
std::vector<uint8_t> Png(int width, int height) {
    engine::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = 0;
            p[3] = 255;
        }
    return engine::EncodePng(picture);
}

// The three sizes cover cropping on both sides, on the height alone and not at all. For 300x300
// the first kept row is 300 - 128 = 172, and for 64x200 it is 72.
TEST(AvatarCacheTest, APictureKeepsItsLowerLeftCornerAtMost128Square) {
    struct Case {
        int width, height, keptWidth, keptHeight;
    };
    for (const Case c : {Case{300, 300, 128, 128}, Case{64, 200, 64, 128}, Case{40, 30, 40, 30}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::unique_ptr<engine::Sprite> sprite = AvatarSprite("a", Png(c.width, c.height), AvatarCache::kMaxSide);
        ASSERT_TRUE(sprite);
        ASSERT_EQ(sprite->pixels.width, c.keptWidth);
        ASSERT_EQ(sprite->pixels.height, c.keptHeight);
        // The kept top row is the picture's row height - keptHeight; the last is its bottom row.
        EXPECT_EQ(sprite->pixels.rgba[1], static_cast<uint8_t>(c.height - c.keptHeight));
        // Subtracting one before multiplying by four gives the first byte of the last pixel; for
        // 40x30 that is 1199 * 4 = 4796.
        const size_t last = (static_cast<size_t>(c.keptHeight) * c.keptWidth - 1) * 4;
        EXPECT_EQ(sprite->pixels.rgba[last + 1], static_cast<uint8_t>(c.height - 1));
        // A last column of keptWidth - 1 shows that the left side was kept and that the picture
        // was cropped, not scaled.
        EXPECT_EQ(sprite->pixels.rgba[last], static_cast<uint8_t>(c.keptWidth - 1));
    }
    EXPECT_FALSE(AvatarSprite("a", {'n', 'o', 'p', 'e'}, AvatarCache::kMaxSide));
}

TEST(AvatarCacheTest, OneSpritePerAddressAndNothingForBytesThatAreNoPicture) {
    AvatarCache cache;
    engine::Sprite* first = cache.Store("http://a/1.png", Png(10, 10));
    ASSERT_TRUE(first);
    // The second picture differs in size, yet the first sprite comes back: a known address is not
    // replaced, so pointers already handed out stay good.
    EXPECT_EQ(cache.Store("http://a/1.png", Png(20, 20)), first);
    EXPECT_EQ(cache.Find("http://a/1.png"), first);
    EXPECT_EQ(cache.Store("http://a/2.png", {1, 2, 3}), nullptr);
    EXPECT_EQ(cache.Find("http://a/2.png"), nullptr);
    // The bytes that failed to decode left no entry behind.
    EXPECT_EQ(cache.Size(), 1u);
}

}  // namespace
