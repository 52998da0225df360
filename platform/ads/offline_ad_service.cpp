#include "platform/ads/offline_ad_service.h"

namespace platform {

AdId OfflineAdService::Create(AdFormat, const std::string&, Listener listener) {
    AdId id = nextId_++;
    listeners_[id] = std::move(listener);
    return id;
}

void OfflineAdService::Load(AdId ad) {
    if (!listeners_.contains(ad)) return;
    // Looked up again when due: the advert may have been destroyed meanwhile.
    deferred_.Post([this, ad] {
        auto found = listeners_.find(ad);
        if (found == listeners_.end() || !found->second) return;
        Listener listener = found->second;
        listener({AdEvent::Kind::failed, "ads offline"});
    });
}

}  // namespace platform
