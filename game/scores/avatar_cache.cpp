/*
 * Fetches players' pictures and keeps their cropped sprites under their addresses. A request looks
 * in the cache first, downloads on a miss, and passes the bytes to the store step, which decodes,
 * crops and takes ownership. Callers get plain pointers into the cache, so entries must stay put
 * while an image may show them.
 */
#include "game/scores/avatar_cache.h"

#include <algorithm>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/image_codec.h"
#include "engine/platform/web_request.h"

AvatarCache& AvatarCache::Global() {
    static AvatarCache cache;
    return cache;
}

engine::Sprite* AvatarCache::Find(const std::string& address) const {
    auto it = sprites_.find(address);
    return it == sprites_.end() ? nullptr : it->second.get();
}

engine::Sprite* AvatarCache::Store(const std::string& address, const std::vector<uint8_t>& bytes) {
    // Two downloads of one address can overlap; the second gets the first sprite, so pointers
    // already handed out stay valid. Coming before the size test, this also serves known addresses
    // when the cache is full.
    if (engine::Sprite* known = Find(address)) return known;
    if (sprites_.size() >= kMaxAvatars) {
        if (!fullLogged_) engine::Log::Warning("avatar cache full: further pictures are not shown");
        fullLogged_ = true;
        return nullptr;
    }
    std::unique_ptr<engine::Sprite> sprite = AvatarSprite("Avatar:" + address, bytes, kMaxSide);
    // A failed decode stores nothing, so it takes no slot and a later request tries the download
    // again.
    if (!sprite) return nullptr;
    return sprites_.emplace(address, std::move(sprite)).first->second.get();
}

std::unique_ptr<engine::Sprite> AvatarSprite(const std::string& name, const std::vector<uint8_t>& bytes, int maxSide) {
    std::optional<engine::Picture> picture = engine::DecodeImage(bytes);
    if (!picture || picture->width <= 0 || picture->height <= 0) return nullptr;
    auto sprite = std::make_unique<engine::Sprite>();
    sprite->name = name;
    const int width = std::min(picture->width, maxSide);
    const int height = std::min(picture->height, maxSide);
    sprite->pixels.width = width;
    sprite->pixels.height = height;
    sprite->pixels.rgba.resize(static_cast<size_t>(width) * height * 4);
    // Rows are stored from the top, so the lower rows of the picture are its last ones.
    for (int row = 0; row < height; ++row) {
        // A 200 × 300 picture with a limit of 128 copies source rows 172 to 299 into rows 0 to
        // 127, taking 512 bytes from each 800-byte source row.
        const int sourceRow = picture->height - height + row;
        const uint8_t* from = picture->rgba.data() + static_cast<size_t>(sourceRow) * picture->width * 4;
        std::copy(from, from + static_cast<size_t>(width) * 4,
                  sprite->pixels.rgba.data() + static_cast<size_t>(row) * width * 4);
    }
    return sprite;
}

// Both parameters are taken by value because the coroutine goes on using them after its waits,
// when the caller's own may be gone.
engine::Task DownloadAvatar(std::string address, engine::ComponentRef<engine::Image> image) {
    if (address == "Null" || address.empty()) co_return;
    engine::Sprite* sprite = AvatarCache::Global().Find(address);
    if (!sprite) {
        std::shared_ptr<engine::WebRequest> request = engine::WebClient::Global().Get(address);
        while (!request->IsDone()) co_await engine::WaitSeconds{0.1f};
        if (request->IsError()) co_return;
        sprite = AvatarCache::Global().Store(address, request->Bytes());
    }
    // The image is tested after the wait, since it may have been destroyed during the download.
    if (!sprite || !image) co_return;
    image->SetSprite(sprite);
}
