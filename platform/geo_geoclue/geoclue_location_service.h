#pragma once
// The device's location from the desktop's location service, GeoClue2, over D-Bus.
//
// Allowed (IsEnabledByUser) when the desktop's location switch is on (the GNOME privacy setting
// org.gnome.system.location "enabled", where that setting is installed) and a GeoClue2 service is on
// the bus or can be started there. Checked once, on a thread started by the constructor, so that
// the frame never waits on the bus: IsEnabledByUser() waits for that check at most
// `kCheckWaitMs` and reads a check still unanswered then as not allowed (a bus that slow has no
// position to give in time either).
//
// Start() asks GeoClue2 for a client with country accuracy and starts it on a thread of its own,
// which waits for the first position: the status is initialising until it comes, then running.
// No bus, a refused client (GeoClue2's agent says no) or a D-Bus error set it to failed. Stop()
// stops the client; the thread ends by itself and is joined by the next Start() or the destructor.
// Every D-Bus call has a time limit, so nothing hangs.
#include <future>
#include <memory>
#include <string>

#include "platform/geo/location_service.h"

namespace platform {

class GeoClueLocationService final : public LocationService {
public:
    /// `busAddress` is a D-Bus address ("unix:path=..."); "" is the system bus.
    explicit GeoClueLocationService(std::string busAddress = "");
    ~GeoClueLocationService() override;
    GeoClueLocationService(const GeoClueLocationService&) = delete;
    GeoClueLocationService& operator=(const GeoClueLocationService&) = delete;

    /// How long IsEnabledByUser() waits for the check begun at construction.
    static constexpr int kCheckWaitMs = 500;

    bool IsEnabledByUser() const override;
    void Start() override;
    void Stop() override;
    LocationStatus Status() const override;
    float Latitude() const override;
    float Longitude() const override;

    struct Session;

private:
    std::string busAddress_;
    std::shared_future<bool> enabled_;  // the check begun at construction
    std::shared_ptr<Session> session_;
};

}  // namespace platform
