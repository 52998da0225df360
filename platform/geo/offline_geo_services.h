#pragma once
// No location and no geocoder: the location is not allowed and stays stopped; a country request
// fails at once with the error "geocoding offline".
#include "platform/geo/geocoding_service.h"
#include "platform/geo/location_service.h"

namespace platform {

class OfflineLocationService final : public LocationService {
public:
    bool IsEnabledByUser() const override { return false; }
    void Start() override {}
    void Stop() override {}
    LocationStatus Status() const override { return LocationStatus::stopped; }
    float Latitude() const override { return 0; }
    float Longitude() const override { return 0; }
};

class OfflineGeocodingService final : public GeocodingService {
public:
    ReplyPtr<CountryResult> CountryAt(float latitude, float longitude) override;
    void Poll() override {}
};

}  // namespace platform
