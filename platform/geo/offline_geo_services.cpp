/*
 * Answers country requests with a reply completed before the caller receives it.
 */
#include "platform/geo/offline_geo_services.h"

namespace platform {

ReplyPtr<CountryResult> OfflineGeocodingService::CountryAt(float, float) {
    return CompletedReply(CountryResult{"", "geocoding offline"});
}

}  // namespace platform
