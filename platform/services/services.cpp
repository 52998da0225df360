#include "platform/services/services.h"

#include <cassert>

#include "platform/ads/offline_ad_service.h"
#include "platform/clock/system_local_clock.h"
#include "platform/geo/offline_geo_services.h"
#include "platform/push/offline_push_service.h"
#include "platform/recorder/offline_recorder_service.h"
#include "platform/reminders/offline_reminder_service.h"
#include "platform/rooms/offline_room_service.h"
#include "platform/scores/offline_score_service.h"
#include "platform/social/offline_social_service.h"

namespace platform {
namespace {

template <class Offline, class T>
void FillMissing(std::unique_ptr<T>& part) {
    // Stops a build with assertions on; under NDEBUG it vanishes and the next line does the
    // replacing.
    assert(part && "a service part is missing");
    if (!part) part = std::make_unique<Offline>();
}

}  // namespace

Services::Services(ServiceParts parts) : parts_(std::move(parts)) {
    FillMissing<OfflineScoreService>(parts_.scores);
    FillMissing<OfflineRoomService>(parts_.rooms);
    FillMissing<OfflineSocialService>(parts_.social);
    FillMissing<OfflineAdService>(parts_.ads);
    FillMissing<OfflinePushService>(parts_.push);
    FillMissing<OfflineReminderService>(parts_.reminders);
    FillMissing<OfflineRecorderService>(parts_.recorder);
    FillMissing<OfflineLocationService>(parts_.location);
    FillMissing<OfflineGeocodingService>(parts_.geocoding);
    FillMissing<SystemLocalClock>(parts_.clock);
}

// Members die in reverse order of declaration in ServiceParts: the clock first, the scores last.
Services::~Services() = default;

// Replies complete in this fixed order within a frame, scores first. Reminders, location and clock
// are not polled.
void Services::Poll() {
    parts_.scores->Poll();
    parts_.rooms->Poll();
    parts_.social->Poll();
    parts_.ads->Poll();
    parts_.push->Poll();
    parts_.recorder->Poll();
    parts_.geocoding->Poll();
}

ServiceParts OfflineServiceParts() {
    // Positional: the order here must match the member order of ServiceParts.
    return {std::make_unique<OfflineScoreService>(),    std::make_unique<OfflineRoomService>(),
            std::make_unique<OfflineSocialService>(),   std::make_unique<OfflineAdService>(),
            std::make_unique<OfflinePushService>(),     std::make_unique<OfflineReminderService>(),
            std::make_unique<OfflineRecorderService>(), std::make_unique<OfflineLocationService>(),
            std::make_unique<OfflineGeocodingService>(), std::make_unique<SystemLocalClock>()};
}

Services MakeOfflineServices() { return Services(OfflineServiceParts()); }

}  // namespace platform
