#pragma once
// Location and geocoding a test drives: it sets what the location reports and scripts the country
// answers (see ScriptedCalls), which also record the positions asked for.
#include <utility>

#include "platform/common/scripted_calls.h"
#include "platform/geo/geocoding_service.h"
#include "platform/geo/location_service.h"

namespace platform {

class FakeLocationService final : public LocationService {
public:
    bool IsEnabledByUser() const override { return enabledByUser; }
    void Start() override { ++starts; }
    void Stop() override { ++stops; }
    LocationStatus Status() const override { return status; }
    float Latitude() const override { return latitude; }
    float Longitude() const override { return longitude; }

    bool enabledByUser = false;
    LocationStatus status = LocationStatus::stopped;
    float latitude = 0, longitude = 0;
    int starts = 0, stops = 0;
};

class FakeGeocodingService final : public GeocodingService {
public:
    ReplyPtr<CountryResult> CountryAt(float latitude, float longitude) override {
        return requests.Answer({latitude, longitude});
    }
    void Poll() override {}

    ScriptedCalls<std::pair<float, float>, CountryResult> requests;
};

}  // namespace platform
