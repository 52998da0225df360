#pragma once
// A location given by the player's settings (the executable's --location LAT,LNG): allowed, and
// running at that position as soon as it is started.
#include <optional>
#include <string_view>

#include "platform/geo/location_service.h"

namespace platform {

class FixedLocationService final : public LocationService {
public:
    FixedLocationService(float latitude, float longitude) : latitude_(latitude), longitude_(longitude) {}

    bool IsEnabledByUser() const override { return true; }
    void Start() override { running_ = true; }
    void Stop() override { running_ = false; }
    LocationStatus Status() const override { return running_ ? LocationStatus::running : LocationStatus::stopped; }
    float Latitude() const override { return latitude_; }
    float Longitude() const override { return longitude_; }

private:
    float latitude_, longitude_;
    bool running_ = false;
};

struct LatLng {
    float latitude, longitude;
};
/// Reads "LAT,LNG" in degrees (latitude -90..90, longitude -180..180); none for anything else.
std::optional<LatLng> ParseLatLng(std::string_view text);

}  // namespace platform
