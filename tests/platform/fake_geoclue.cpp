/*
 * Puts three GeoClue2 objects (manager, client and location) on a private bus and answers for them
 * from a thread that runs its own GLib main loop, so the code under test talks to them over real
 * D-Bus. The constructor returns once that thread raises ready_ or ten seconds have passed. From
 * then on the handlers run on the serving thread while the test reads the results from its own,
 * which is why the counters are atomic and desktopId_ sits behind mutex_. The destructor hands the
 * quit to the loop, joins the thread and only then frees what Serve used.
 */
#include "tests/platform/fake_geoclue.h"

#include <chrono>

namespace test {
namespace {

// Serve picks the interfaces by index, so their order here must stay manager, client, location.
// GDBus turns away calls to members not declared here before they reach the handlers.
constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.GeoClue2.Manager">
    <method name="GetClient"><arg name="client" type="o" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.GeoClue2.Client">
    <method name="Start"/>
    <method name="Stop"/>
    <property name="DesktopId" type="s" access="readwrite"/>
    <property name="RequestedAccuracyLevel" type="u" access="readwrite"/>
    <signal name="LocationUpdated"><arg name="old" type="o"/><arg name="new" type="o"/></signal>
  </interface>
  <interface name="org.freedesktop.GeoClue2.Location">
    <property name="Latitude" type="d" access="read"/>
    <property name="Longitude" type="d" access="read"/>
  </interface>
</node>)";

constexpr const char* kManagerPath = "/org/freedesktop/GeoClue2/Manager";
constexpr const char* kClientPath = "/org/freedesktop/GeoClue2/Client/1";
constexpr const char* kLocationPath = "/org/freedesktop/GeoClue2/Location/1";

}  // namespace

FakeGeoClue::FakeGeoClue(double latitude, double longitude, OnStart onStart)
    : latitude_(latitude), longitude_(longitude), onStart_(onStart) {
    // The mutex has to exist before the thread starts, because OnSet may lock it as soon as the
    // client object is registered.
    g_mutex_init(&mutex_);
    address_ = bus_.Address();
    // Without a bus no thread is started and context_ and loop_ stay null, which the destructor
    // checks for.
    if (address_.empty()) return;
    context_ = g_main_context_new();
    loop_ = g_main_loop_new(context_, FALSE);
    thread_ = std::thread([this] { Serve(); });
    // ready_ is raised even when the connection fails, so this limit matters only if the thread
    // gets stuck on the way.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ready_ && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

FakeGeoClue::~FakeGeoClue() {
    if (thread_.joinable()) {
        // The context is not this thread's default, so GLib queues the callback on it and the
        // serving thread runs it. That keeps unanswered_ on one thread, and a callback queued
        // before the loop has begun is still picked up.
        g_main_context_invoke(
            context_,
            [](gpointer data) -> gboolean {
                auto* self = static_cast<FakeGeoClue*>(data);
                // A held Start is answered now, so no caller waits for its time limit.
                if (self->unanswered_)
                    g_dbus_method_invocation_return_dbus_error(self->unanswered_, "org.freedesktop.DBus.Error.NoReply",
                                                               "the service went away");
                // Returning the error consumed the invocation, so the pointer must not be used
                // again.
                self->unanswered_ = nullptr;
                g_main_loop_quit(self->loop_);
                return G_SOURCE_REMOVE;
            },
            this);
        thread_.join();
    }
    // Serve uses the loop and the context until it returns, so both are released after the join.
    if (loop_) g_main_loop_unref(loop_);
    if (context_) g_main_context_unref(context_);
    g_mutex_clear(&mutex_);
}

std::string FakeGeoClue::desktopId() const {
    g_mutex_lock(&mutex_);
    std::string id = desktopId_;
    g_mutex_unlock(&mutex_);
    return id;
}

void FakeGeoClue::Serve() {
    // GDBus dispatches an object's handlers to the context that was thread-default at
    // registration. Without this push they would go to the global default context, which this
    // thread does not run.
    g_main_context_push_thread_default(context_);
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address_.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    const GDBusInterfaceVTable vtable = {&FakeGeoClue::OnMethod, &FakeGeoClue::OnGet, &FakeGeoClue::OnSet, {}};
    if (connection && node) {
        g_dbus_connection_register_object(connection, kManagerPath, node->interfaces[0], &vtable, this, nullptr, nullptr);
        g_dbus_connection_register_object(connection, kClientPath, node->interfaces[1], &vtable, this, nullptr, nullptr);
        g_dbus_connection_register_object(connection, kLocationPath, node->interfaces[2], &vtable, this, nullptr, nullptr);
        // The name is requested after the objects are registered, so a client that sees the name
        // owned finds all three in place.
        GVariant* owned = g_dbus_connection_call_sync(
            connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
            g_variant_new("(su)", "org.freedesktop.GeoClue2", 0u), nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
            nullptr);
        if (owned) g_variant_unref(owned);
    }
    // Raised on failure too, so that the constructor does not sit out its ten seconds.
    ready_ = true;
    g_main_loop_run(loop_);
    if (node) g_dbus_node_info_unref(node);
    if (connection) {
        g_dbus_connection_close_sync(connection, nullptr, nullptr);
        g_object_unref(connection);
    }
    g_main_context_pop_thread_default(context_);
}

void FakeGeoClue::OnMethod(GDBusConnection* connection, const gchar*, const gchar*, const gchar*, const gchar* method,
                           GVariant*, GDBusMethodInvocation* invocation, gpointer data) {
    auto* self = static_cast<FakeGeoClue*>(data);
    if (g_strcmp0(method, "GetClient") == 0) {
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", kClientPath));
    } else if (g_strcmp0(method, "Start") == 0) {
        // Counted before the outcome is chosen, so refused and unanswered starts show up in
        // starts() as well.
        ++self->starts_;
        if (self->onStart_ == OnStart::refuse) {
            g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.AccessDenied",
                                                       "not allowed by the agent");
            return;
        }
        if (self->onStart_ == OnStart::noAnswer) {
            // Keeping the invocation without replying leaves the caller's request open; the
            // callback queued by the destructor answers it.
            self->unanswered_ = invocation;
            return;
        }
        // The reply goes out before the signal, so the client learns that Start succeeded before
        // it hears of a position. With silence nothing follows the reply.
        g_dbus_method_invocation_return_value(invocation, nullptr);
        if (self->onStart_ == OnStart::position)
            g_dbus_connection_emit_signal(connection, nullptr, kClientPath, "org.freedesktop.GeoClue2.Client",
                                          "LocationUpdated", g_variant_new("(oo)", "/", kLocationPath), nullptr);
    } else {
        // Stop is the one declared method left at this point.
        ++self->stops_;
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }
}

GVariant* FakeGeoClue::OnGet(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property,
                             GError**, gpointer data) {
    auto* self = static_cast<FakeGeoClue*>(data);
    if (g_strcmp0(property, "Latitude") == 0) return g_variant_new_double(self->latitude_);
    if (g_strcmp0(property, "Longitude") == 0) return g_variant_new_double(self->longitude_);
    if (g_strcmp0(property, "DesktopId") == 0) return g_variant_new_string(self->desktopId().c_str());
    // The remaining readable property is RequestedAccuracyLevel, whose declared type is u, hence
    // an unsigned zero whatever was set.
    return g_variant_new_uint32(0);
}

gboolean FakeGeoClue::OnSet(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property,
                            GVariant* value, GError**, gpointer data) {
    auto* self = static_cast<FakeGeoClue*>(data);
    // A written RequestedAccuracyLevel is accepted but not kept; DesktopId is stored under the
    // lock for desktopId() to read from the test's thread.
    if (g_strcmp0(property, "DesktopId") == 0) {
        g_mutex_lock(&self->mutex_);
        self->desktopId_ = g_variant_get_string(value, nullptr);
        g_mutex_unlock(&self->mutex_);
    }
    return TRUE;
}

}  // namespace test
