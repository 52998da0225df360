/*
 * Reads the device's position from GeoClue2 over D-Bus, on background threads. The constructor
 * starts a check whose result IsEnabledByUser reports. Start makes a Session whose thread
 * connects, obtains a client, subscribes to its updates and runs a main loop until Stop ends it.
 * The thread leaves status and position in the session under its mutex, where the service's
 * getters read them. A session that has been stopped stays stopped, and its thread is joined
 * before the next one starts or the service goes away.
 */
#include "platform/geo_geoclue/geoclue_location_service.h"

#include <gio/gio.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/log.h"

namespace platform {
namespace {

constexpr const char* kService = "org.freedesktop.GeoClue2";
constexpr const char* kManagerPath = "/org/freedesktop/GeoClue2/Manager";
constexpr const char* kManager = "org.freedesktop.GeoClue2.Manager";
constexpr const char* kClient = "org.freedesktop.GeoClue2.Client";
constexpr const char* kLocation = "org.freedesktop.GeoClue2.Location";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
// Each method call blocks its thread for at most this long, so a service that does not answer
// cannot hold up a join on that call without end.
constexpr int kCallTimeoutMs = 3000;
constexpr guint32 kCountryAccuracy = 1;  // GeoClue2's accuracy level "country"

/// A bus connection of our own (never the process-wide one), or null with the reason logged.
GDBusConnection* Connect(const std::string& address) {
    GError* error = nullptr;
    // An empty address means the system bus. The given address is duplicated so that both branches
    // yield a string for g_free.
    gchar* bus = address.empty() ? g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SYSTEM, nullptr, &error)
                                 : g_strdup(address.c_str());
    GDBusConnection* connection = nullptr;
    if (bus) {
        // The message-bus flag makes GLib send the Hello that a bus expects before any other call.
        connection = g_dbus_connection_new_for_address_sync(
            bus, static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                   G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        g_free(bus);
    }
    if (!connection) {
        engine::Log::Info(std::string("location: no D-Bus: ") + (error ? error->message : "unknown error"));
        if (error) g_error_free(error);
    }
    return connection;
}

/// A method call with the time limit; null on an error, which is logged.
GVariant* Call(GDBusConnection* bus, const char* path, const char* interface, const char* method, GVariant* args,
               const GVariantType* replyType) {
    GError* error = nullptr;
    // The call consumes a floating `args`, so callers build it inline and never release it; the
    // reply is theirs to unref.
    GVariant* reply = g_dbus_connection_call_sync(bus, kService, path, interface, method, args, replyType,
                                                  G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error);
    if (!reply) {
        engine::Log::Info(std::string("location: ") + method + " failed: " + (error ? error->message : "unknown error"));
        if (error) g_error_free(error);
    }
    return reply;
}

/// Whether the bus has the service running or can start it.
bool ServiceOnBus(GDBusConnection* bus) {
    // A service that is installed but not running appears only in the second list. A listing that
    // fails is skipped.
    for (const char* method : {"ListNames", "ListActivatableNames"}) {
        GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                      "org.freedesktop.DBus", method, nullptr, G_VARIANT_TYPE("(as)"),
                                                      G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, nullptr);
        if (!reply) continue;
        GVariantIter* names = nullptr;
        g_variant_get(reply, "(as)", &names);
        const gchar* name = nullptr;
        bool found = false;
        while (!found && g_variant_iter_next(names, "&s", &name)) found = g_strcmp0(name, kService) == 0;
        // The names are borrowed from the reply, so the comparison has to be over before both are
        // released.
        g_variant_iter_free(names);
        g_variant_unref(reply);
        if (found) return true;
    }
    return false;
}

/// The desktop's location switch; on when the desktop has none.
bool DesktopAllowsLocation() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    // Looked up first because GSettings aborts the process when asked for a schema or key that
    // does not exist; the key is checked below for the same reason.
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, "org.gnome.system.location", TRUE) : nullptr;
    if (!schema) return true;
    bool allowed = true;
    if (g_settings_schema_has_key(schema, "enabled")) {
        GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
        allowed = g_settings_get_boolean(settings, "enabled");
        g_object_unref(settings);
    }
    g_settings_schema_unref(schema);
    return allowed;
}

}  // namespace

/// One Start() to Stop(): the thread, its main loop and what it found.
struct GeoClueLocationService::Session {
    // Guards status, latitude and longitude, which the session's thread and the service's methods
    // share.
    std::mutex mutex;
    LocationStatus status = LocationStatus::initialising;
    float latitude = 0, longitude = 0;
    std::atomic<bool> stopping{false};
    GMainContext* context = g_main_context_new();
    // Built from `context`, so it must stay declared after it.
    GMainLoop* loop = g_main_loop_new(context, FALSE);
    // Must be joined before the session is destroyed: destroying a joinable std::thread terminates
    // the process.
    std::thread thread;

    ~Session() {
        g_main_loop_unref(loop);
        g_main_context_unref(context);
    }

    void Set(LocationStatus s) {
        std::lock_guard lock(mutex);
        // Stopped is final, so a failure found after Stop() does not show. Failed is not: a later
        // complete update turns it into running.
        if (status != LocationStatus::stopped) status = s;
    }

    void ReadLocation(GDBusConnection* bus, const char* path) {
        GVariant* reply =
            Call(bus, path, kProperties, "GetAll", g_variant_new("(s)", kLocation), G_VARIANT_TYPE("(a{sv})"));
        if (!reply) return Set(LocationStatus::failed);
        GVariant* properties = g_variant_get_child_value(reply, 0);
        double latitude = 0, longitude = 0;
        // A property that is missing or not a double makes its lookup false, so the initial 0 is
        // not taken for a coordinate.
        const bool complete = g_variant_lookup(properties, "Latitude", "d", &latitude) &&
                              g_variant_lookup(properties, "Longitude", "d", &longitude);
        g_variant_unref(properties);
        g_variant_unref(reply);
        if (!complete) return Set(LocationStatus::failed);
        // Locked only after the bus call, or Status() would wait as long as that call does. Stop()
        // may have come meanwhile, hence the check.
        std::lock_guard lock(mutex);
        if (status == LocationStatus::stopped) return;
        this->latitude = static_cast<float>(latitude);
        this->longitude = static_cast<float>(longitude);
        status = LocationStatus::running;
    }

    // Lives on RunClient's stack and is handed to the subscription by address, so it must outlast
    // the last callback.
    struct Update {
        Session* session;
        GDBusConnection* bus;
    };

    static void OnLocationUpdated(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                                  GVariant* parameters, gpointer data) {
        auto* update = static_cast<Update*>(data);
        const gchar* oldPath = nullptr;
        const gchar* newPath = nullptr;
        // "&o" borrows the paths from `parameters`: nothing to free, and they are valid only
        // during the callback.
        g_variant_get(parameters, "(&o&o)", &oldPath, &newPath);
        update->session->ReadLocation(update->bus, newPath);
    }

    void Run(const std::string& address) {
        // GDBus delivers signals to the context that is the thread's default when subscribing, so
        // this must precede RunClient for updates to arrive in `loop`.
        g_main_context_push_thread_default(context);
        if (GDBusConnection* bus = Connect(address)) {
            RunClient(bus);
            g_dbus_connection_close_sync(bus, nullptr, nullptr);
            g_object_unref(bus);
        } else {
            Set(LocationStatus::failed);
        }
        g_main_context_pop_thread_default(context);
    }

    void RunClient(GDBusConnection* bus) {
        GVariant* created = Call(bus, kManagerPath, kManager, "GetClient", nullptr, G_VARIANT_TYPE("(o)"));
        if (!created) return Set(LocationStatus::failed);
        const gchar* client = nullptr;
        g_variant_get(created, "(&o)", &client);
        Update update{this, bus};
        // Subscribed before the client is started, so the first update is not missed, and filtered
        // by the client's path.
        const guint subscription = g_dbus_connection_signal_subscribe(
            bus, kService, kClient, "LocationUpdated", client, nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &OnLocationUpdated,
            &update, nullptr);
        // A refused property is only logged by Call; whether the session fails is decided by
        // "Start".
        GVariant* set = Call(bus, client, kProperties, "Set",
                             g_variant_new("(ssv)", kClient, "DesktopId", g_variant_new_string("trambolt")), nullptr);
        if (set) g_variant_unref(set);
        set = Call(bus, client, kProperties, "Set",
                   g_variant_new("(ssv)", kClient, "RequestedAccuracyLevel", g_variant_new_uint32(kCountryAccuracy)),
                   nullptr);
        if (set) g_variant_unref(set);
        if (GVariant* started = Call(bus, client, kClient, "Start", nullptr, nullptr)) {
            g_variant_unref(started);
            // A Stop() made during the calls above is seen here and skips the loop.
            if (!stopping) g_main_loop_run(loop);
            if (GVariant* stopped = Call(bus, client, kClient, "Stop", nullptr, nullptr)) g_variant_unref(stopped);
        } else {
            Set(LocationStatus::failed);
        }
        g_dbus_connection_signal_unsubscribe(bus, subscription);
        // Deliver what is queued for the subscription before `update` goes away.
        while (g_main_context_iteration(context, FALSE)) {
        }
        // `client` points into `created`, so this comes after the last use of the path.
        g_variant_unref(created);
    }

    void Quit() {
        stopping = true;
        // Called from another thread, this queues the quit on the session's context. A quit that
        // arrives after the `stopping` check but before the loop runs is then dispatched by the
        // loop; a direct g_main_loop_quit would be lost.
        g_main_context_invoke(
            context,
            [](gpointer data) -> gboolean {
                g_main_loop_quit(static_cast<GMainLoop*>(data));
                return G_SOURCE_REMOVE;
            },
            loop);
    }
};

namespace {

bool CheckAllowed(const std::string& busAddress) {
    // The desktop's switch counts only for the system bus; an explicit address goes straight to
    // the bus check.
    if (busAddress.empty() && !DesktopAllowsLocation()) {
        engine::Log::Info("location: off in the desktop's settings");
        return false;
    }
    GDBusConnection* bus = Connect(busAddress);
    if (!bus) return false;
    const bool enabled = ServiceOnBus(bus);
    if (!enabled) engine::Log::Info("location: no GeoClue2 on the bus");
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
    return enabled;
}

}  // namespace

// The check gets its own copy of the address, taken from the member because the parameter has been
// moved from.
GeoClueLocationService::GeoClueLocationService(std::string busAddress)
    : busAddress_(std::move(busAddress)),
      enabled_(std::async(std::launch::async, [address = busAddress_] { return CheckAllowed(address); }).share()) {}

GeoClueLocationService::~GeoClueLocationService() {
    // Stop comes first, since the join would otherwise wait on a loop that nobody ends.
    Stop();
    if (session_ && session_->thread.joinable()) session_->thread.join();
}

bool GeoClueLocationService::IsEnabledByUser() const {
    // A check that is not ready in time reads as not allowed for now; a later call returns the
    // real answer once it is there.
    if (enabled_.wait_for(std::chrono::milliseconds(kCheckWaitMs)) != std::future_status::ready) {
        static bool told = false;
        if (!told) engine::Log::Info("location: the bus did not answer in time");
        told = true;
        return false;
    }
    return enabled_.get();
}

void GeoClueLocationService::Start() {
    Stop();
    // Waits for the old thread to finish its bus calls, so two sessions never run at once.
    if (session_ && session_->thread.joinable()) session_->thread.join();
    session_ = std::make_shared<Session>();
    // The thread shares ownership of the session and copies the address, so it does not touch the
    // service object.
    session_->thread = std::thread([session = session_, address = busAddress_] { session->Run(address); });
}

// Does not wait for the thread: the status reads stopped at once, while the thread winds down
// until the next Start() or the destructor joins it.
void GeoClueLocationService::Stop() {
    if (!session_) return;
    {
        std::lock_guard lock(session_->mutex);
        session_->status = LocationStatus::stopped;
    }
    session_->Quit();
}

LocationStatus GeoClueLocationService::Status() const {
    if (!session_) return LocationStatus::stopped;
    std::lock_guard lock(session_->mutex);
    return session_->status;
}

// After Stop() the last position stays readable; the next Start() begins again at 0.
float GeoClueLocationService::Latitude() const {
    if (!session_) return 0;
    std::lock_guard lock(session_->mutex);
    return session_->latitude;
}

float GeoClueLocationService::Longitude() const {
    if (!session_) return 0;
    std::lock_guard lock(session_->mutex);
    return session_->longitude;
}

}  // namespace platform
