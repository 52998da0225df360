#pragma once
// Players' pictures downloaded from the addresses that boards and rival lists carry, kept for the
// whole process so that a board seen again shows them at once.
//
// A picture is kept as its lower-left corner, at most 128 × 128 pixels. An image only points at its
// sprite, so a sprite must outlive every image showing it: the cache never drops one. Past
// kMaxAvatars pictures a new download is shown nowhere (and logged once). Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/task.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

class AvatarCache {
public:
    static constexpr int kMaxSide = 128;
    static constexpr size_t kMaxAvatars = 512;  ///< 64 KiB each at most: 32 MiB in all

    static AvatarCache& Global();

    /// The picture downloaded earlier from `address`; null when there is none.
    engine::Sprite* Find(const std::string& address) const;
    /// Decodes `bytes` and keeps the picture as the sprite of `address` (replacing nothing: a second
    /// store of one address returns the first sprite). Null for bytes that are no picture, and when
    /// the cache is full.
    engine::Sprite* Store(const std::string& address, const std::vector<uint8_t>& bytes);
    size_t Size() const { return sprites_.size(); }
    /// Drops every picture; only once no image of any world shows one.
    void ClearForTests() { sprites_.clear(); }

private:
    std::map<std::string, std::unique_ptr<engine::Sprite>, std::less<>> sprites_;
    bool fullLogged_ = false;
};

/// The sprite of a picture's lower-left corner, at most `maxSide` pixels each way; null when the
/// bytes are no picture.
std::unique_ptr<engine::Sprite> AvatarSprite(const std::string& name, const std::vector<uint8_t>& bytes, int maxSide);

/// Shows the picture at `address` on `image`: from the cache, or downloaded with a plain GET
/// (polled every 0.1 s). "Null", a failed download or bytes that are no picture leave the image's
/// current picture; an image destroyed meanwhile is left alone.
engine::Task DownloadAvatar(std::string address, engine::ComponentRef<engine::Image> image);
