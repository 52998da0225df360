#pragma once
// Reverse geocoding: the country of a position.
//
// Implementations: OfflineGeocodingService (fails at once) and FakeGeocodingService (tests script
// the answers).
//
// Main thread only. The answer is a reply (platform/common/reply.h); the owner calls Poll() once
// per frame.
#include <string>

#include "platform/common/reply.h"

namespace platform {

struct CountryResult {
    std::string countryCode;  ///< the two-letter code; "" on an error
    std::string error;        ///< "" when the service named a country
};

class GeocodingService {
public:
    virtual ~GeocodingService() = default;
    /// The country at (latitude, longitude), in degrees.
    virtual ReplyPtr<CountryResult> CountryAt(float latitude, float longitude) = 0;
    virtual void Poll() = 0;
};

}  // namespace platform
