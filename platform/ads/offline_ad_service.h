#pragma once
// No adverts: every load fails (a failed event, "ads offline", at the next Poll), nothing is ever
// loaded or shown, so no reward is ever paid.
#include <map>

#include "platform/ads/ad_service.h"
#include "platform/common/deferred_calls.h"

namespace platform {

class OfflineAdService final : public AdService {
public:
    AdId Create(AdFormat format, const std::string& unitId, Listener listener) override;
    void Load(AdId ad) override;
    bool IsLoaded(AdId) const override { return false; }
    void Show(AdId) override {}
    void Hide(AdId) override {}
    void Destroy(AdId ad) override { listeners_.erase(ad); }
    void Poll() override { deferred_.Run(); }

private:
    std::map<AdId, Listener> listeners_;
    AdId nextId_ = 1;
    DeferredCalls deferred_;
};

}  // namespace platform
