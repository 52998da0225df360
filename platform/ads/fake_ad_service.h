#pragma once
// Adverts a test drives: it reads which adverts the game made and what it asked of them, decides
// which are loaded, and fires their events by hand (at once, to the advert's listener).
#include <map>
#include <string>

#include "platform/ads/ad_service.h"

namespace platform {

class FakeAdService final : public AdService {
public:
    struct Advert {
        AdFormat format = AdFormat::banner;
        std::string unitId;
        Listener listener;
        bool loaded = false;  ///< set by the test
        bool shown = false;   ///< shown and not hidden since
        int loads = 0, shows = 0, hides = 0;
    };

    AdId Create(AdFormat format, const std::string& unitId, Listener listener) override;
    void Load(AdId ad) override;
    bool IsLoaded(AdId ad) const override;
    void Show(AdId ad) override;
    void Hide(AdId ad) override;
    void Destroy(AdId ad) override { adverts.erase(ad); }
    void Poll() override {}

    /// The newest live advert of that format; 0 when none.
    AdId Newest(AdFormat format) const;
    /// Delivers `event` to the advert's listener now, first setting `loaded` for a loaded or
    /// failed event; false when the advert does not exist.
    bool Fire(AdId ad, const AdEvent& event);

    std::map<AdId, Advert> adverts;  ///< the live ones

private:
    AdId nextId_ = 1;
};

}  // namespace platform
