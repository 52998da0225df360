#pragma once
// Adverts: banners, interstitials, native-express adverts and rewarded videos, each an advert the
// game creates with its unit id and then loads, shows, hides and destroys.
//
// Implementations: OfflineAdService (nothing ever loads: every load fails) and FakeAdService (tests
// decide what is loaded and fire the events).
//
// Main thread only. Each advert has its own listener, given at creation; its events are delivered
// from Poll(), never from inside a call, and never after the advert is destroyed or the service
// is. An unknown or destroyed id is ignored (IsLoaded answers false).
#include <functional>
#include <string>

namespace platform {

/// A banner uses the smart size and a native-express advert 320 × 150, both at the top.
enum class AdFormat { banner, interstitial, nativeExpress, rewardedVideo };

struct AdEvent {
    enum class Kind { loaded, failed, opened, started, closed, leftApplication, rewarded };
    Kind kind = Kind::failed;
    std::string error;        ///< why a load failed
    std::string rewardType;   ///< of a rewarded event
    double rewardAmount = 0;
};

using AdId = int;  ///< 0 is no advert

class AdService {
public:
    using Listener = std::function<void(const AdEvent&)>;
    virtual ~AdService() = default;

    virtual AdId Create(AdFormat format, const std::string& unitId, Listener listener) = 0;
    /// Starts loading; a loaded or failed event follows.
    virtual void Load(AdId ad) = 0;
    virtual bool IsLoaded(AdId ad) const = 0;
    /// Shows a loaded advert (a banner or native advert: once loaded, at its place); nothing otherwise.
    virtual void Show(AdId ad) = 0;
    /// Hides a banner or native advert.
    virtual void Hide(AdId ad) = 0;
    virtual void Destroy(AdId ad) = 0;

    /// Delivers the events that came since the last call.
    virtual void Poll() = 0;
};

}  // namespace platform
