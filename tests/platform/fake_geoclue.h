#pragma once
// A stand-in for the desktop's GeoClue2 service on a private D-Bus (test::PrivateBus, a dbus-daemon
// of its own): the manager hands out one client, whose Start reports one position through
// LocationUpdated, is refused like GeoClue2's agent refuses an application it does not allow, is
// answered with no position ever coming, or is never answered.
#include <gio/gio.h>

#include <atomic>
#include <string>
#include <thread>

#include "tests/platform/private_bus.h"

namespace test {

class FakeGeoClue {
public:
    /// What the client's Start does.
    enum class OnStart {
        position,  // answers, then reports the position
        refuse,    // fails with AccessDenied
        silence,   // answers and never reports a position
        noAnswer,  // never answers (until the stand-in goes away)
    };

    /// A private bus with the service on it, at (`latitude`, `longitude`).
    FakeGeoClue(double latitude, double longitude, OnStart onStart);
    ~FakeGeoClue();
    FakeGeoClue(const FakeGeoClue&) = delete;
    FakeGeoClue& operator=(const FakeGeoClue&) = delete;

    /// The bus address, "" when no bus could be started.
    const std::string& Address() const { return address_; }
    int starts() const { return starts_; }
    int stops() const { return stops_; }
    std::string desktopId() const;

private:
    static void OnMethod(GDBusConnection*, const gchar*, const gchar* path, const gchar* interface,
                         const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self);
    static GVariant* OnGet(GDBusConnection*, const gchar*, const gchar* path, const gchar* interface,
                           const gchar* property, GError** error, gpointer self);
    static gboolean OnSet(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property,
                          GVariant* value, GError**, gpointer self);
    void Serve();

    double latitude_, longitude_;
    OnStart onStart_;
    GDBusMethodInvocation* unanswered_ = nullptr;  // a Start held by noAnswer; serving thread only
    PrivateBus bus_;
    std::string address_;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    std::atomic<bool> ready_{false};
    std::atomic<int> starts_{0}, stops_{0};
    mutable GMutex mutex_;
    std::string desktopId_;
    std::thread thread_;
};

}  // namespace test
