#pragma once
// The device's location: whether the player allows it, starting and stopping it, its status and
// the last position.
//
// Implementations: OfflineLocationService (not allowed, stopped) and FakeLocationService (a test
// sets everything).
//
// Main thread only; nothing calls back: the game polls Status().
namespace platform {

enum class LocationStatus { stopped, initialising, running, failed };

class LocationService {
public:
    virtual ~LocationService() = default;
    /// The player allows the game to read the location.
    virtual bool IsEnabledByUser() const = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual LocationStatus Status() const = 0;
    /// The last position in degrees; 0 before the first one (read them while running).
    virtual float Latitude() const = 0;
    virtual float Longitude() const = 0;
};

}  // namespace platform
