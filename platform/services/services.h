#pragma once
// Everything the outside world provides to the game, handed in at start as one bundle: the game
// reaches a service only through the bundle it was given, never through a static.
//
// The bundle owns its services; they live until it is destroyed, so it is made before the game
// and destroyed after it. Main thread only: the frame calls Poll() once, which delivers the
// answers and events that came since the last frame.
#include <memory>

#include "platform/ads/ad_service.h"
#include "platform/clock/local_clock.h"
#include "platform/geo/geocoding_service.h"
#include "platform/geo/location_service.h"
#include "platform/push/push_service.h"
#include "platform/recorder/recorder_service.h"
#include "platform/reminders/reminder_service.h"
#include "platform/rooms/room_service.h"
#include "platform/scores/score_service.h"
#include "platform/social/social_service.h"

namespace platform {

/// The services before they are bundled; every one must be set.
struct ServiceParts {
    std::unique_ptr<ScoreService> scores;
    std::unique_ptr<RoomService> rooms;
    std::unique_ptr<SocialService> social;
    std::unique_ptr<AdService> ads;
    std::unique_ptr<PushService> push;
    std::unique_ptr<ReminderService> reminders;
    std::unique_ptr<RecorderService> recorder;
    std::unique_ptr<LocationService> location;
    std::unique_ptr<GeocodingService> geocoding;
    std::unique_ptr<LocalClock> clock;
};

class Services {
public:
    /// A missing part is a caller's mistake: asserts, and is replaced by its offline one.
    explicit Services(ServiceParts parts);
    /// A moved-from bundle is empty: only destroying it is allowed.
    Services(Services&&) noexcept = default;
    Services& operator=(Services&&) noexcept = default;
    ~Services();

    ScoreService& Scores() const { return *parts_.scores; }
    RoomService& Rooms() const { return *parts_.rooms; }
    SocialService& Social() const { return *parts_.social; }
    AdService& Ads() const { return *parts_.ads; }
    PushService& Push() const { return *parts_.push; }
    ReminderService& Reminders() const { return *parts_.reminders; }
    RecorderService& Recorder() const { return *parts_.recorder; }
    LocationService& Location() const { return *parts_.location; }
    GeocodingService& Geocoding() const { return *parts_.geocoding; }
    LocalClock& Clock() const { return *parts_.clock; }

    /// Polls every service, in the order of the accessors above.
    void Poll();

private:
    ServiceParts parts_;
};

/// Every service offline, and the system's local clock. A game that has a real service replaces
/// its part: `auto parts = OfflineServiceParts(); parts.scores = ...; Services services(std::move(parts));`.
ServiceParts OfflineServiceParts();
Services MakeOfflineServices();

}  // namespace platform
