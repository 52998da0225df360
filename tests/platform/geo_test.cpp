// The reverse geocoder's wire format, the fixed location, and the desktop location service without
// a bus and against a stand-in GeoClue2.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/geo/fixed_location_service.h"
#include "platform/geo/geocoding_reply.h"
#include "platform/geo_geoclue/geoclue_location_service.h"
#include "tests/platform/fake_geoclue.h"

namespace {

// Builds one component with its short name ahead of its types. The long name is a fixed x, so
// reading the wrong element cannot produce an expected code.
std::string Component(const char* shortName, std::initializer_list<const char*> types) {
    std::string xml = "<address_component><long_name>x</long_name><short_name>" + std::string(shortName) + "</short_name>";
    for (const char* type : types) xml += std::string("<type>") + type + "</type>";
    return xml + "</address_component>";
}

// Both arguments go in as they are, without escaping, so a case can supply any markup as its
// results.
std::string Reply(const std::string& status, const std::string& results) {
    return "<?xml version=\"1.0\"?><GeocodeResponse><status>" + status + "</status>" + results + "</GeocodeResponse>";
}

TEST(GeocodingReply, ReadsTheCountryComponentsShortName) {
    // The country comes fourth of five components and shares the type "political" with two others,
    // so the reader has to match "country" itself rather than a position or the second type.
    const std::string fullAddress =
        "<result><type>street_address</type><formatted_address>1 Rue X, 75001 Paris</formatted_address>" +
        Component("Rue X", {"route"}) + Component("Paris", {"locality", "political"}) +
        Component("IDF", {"administrative_area_level_1", "political"}) + Component("FR", {"country", "political"}) +
        Component("75001", {"postal_code"}) + "</result>";
    struct Case {
        const char* what;
        std::string xml;
        std::string code;  // "" when the reply names no country
    };
    // The cut-off case keeps 90 characters: 57 up to the end of the status, 27 for the opening
    // result and address_component tags, and the first 6 of the long_name tag. The text therefore
    // breaks off inside a tag, before any short name.
    const Case cases[] = {
        {"street, city, province, country, postal code", Reply("OK", fullAddress), "FR"},
        {"the type may come before the short name",
         Reply("OK", "<result><address_component><type>country</type><short_name>DE</short_name></address_component></result>"),
         "DE"},
        {"only the first result counts",
         Reply("OK", "<result>" + Component("Paris", {"locality"}) + "</result><result>" + Component("FR", {"country"}) +
                         "</result>"),
         ""},
        {"the first country component wins",
         Reply("OK", "<result>" + Component("VN", {"country"}) + Component("JP", {"country"}) + "</result>"), "VN"},
        {"a status other than OK", Reply("ZERO_RESULTS", "<result>" + Component("FR", {"country"}) + "</result>"), ""},
        {"a status of another case", Reply("ok", "<result>" + Component("FR", {"country"}) + "</result>"), ""},
        {"no status", "<GeocodeResponse><result>" + Component("FR", {"country"}) + "</result></GeocodeResponse>", ""},
        {"no result", Reply("OK", ""), ""},
        {"no country component", Reply("OK", "<result>" + Component("Paris", {"locality"}) + "</result>"), ""},
        {"an empty short name", Reply("OK", "<result>" + Component("", {"country"}) + "</result>"), ""},
        {"a short name that is no code", Reply("OK", "<result>" + Component("F;R", {"country"}) + "</result>"), ""},
        {"not XML", "Error: bad \"latlng\"", ""},
        {"cut off", Reply("OK", "<result>" + Component("FR", {"country"})).substr(0, 90), ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        const platform::CountryResult result = platform::ReadGeocodingReply(c.xml);
        EXPECT_EQ(result.countryCode, c.code) << c.what;
        // A reply yields either a code or an error, not both and not neither. An OK status without
        // a country thus still has to explain itself.
        EXPECT_EQ(result.error.empty(), !c.code.empty()) << c.what << ": " << result.error;
    }
}

TEST(GeocodingReply, QueryHasBothNumbersInTheirShortestText) {
    // The text must be the shortest one for a float. Widened to double, 48.8566f would print
    // further digits, and a zero has to come out as "0" without a decimal part.
    EXPECT_EQ(platform::GeocodingQuery(48.8566f, 2.3522f), "latlng=48.8566,2.3522&sensor=true");
    EXPECT_EQ(platform::GeocodingQuery(-33.9f, 0.0f), "latlng=-33.9,0&sensor=true");
}

TEST(FixedLocation, RunsAtItsPositionOnceStarted) {
    ASSERT_TRUE(platform::ParseLatLng("48.8566,-2.5"));
    platform::FixedLocationService location(48.8566f, -2.5f);
    EXPECT_TRUE(location.IsEnabledByUser());
    EXPECT_EQ(location.Status(), platform::LocationStatus::stopped);
    location.Start();
    EXPECT_EQ(location.Status(), platform::LocationStatus::running);
    EXPECT_FLOAT_EQ(location.Latitude(), 48.8566f);
    location.Stop();
    EXPECT_EQ(location.Status(), platform::LocationStatus::stopped);
    // Beyond missing or surplus numbers, this covers a latitude over 90, a longitude over 180,
    // nan, an exponent, and a space on either side of otherwise valid text.
    for (const char* bad : {"", "48.8", "91,0", "0,181", "nan,0", "48.8,2.3,1", "1e5,0", " 4,2", "4,2 "})
        EXPECT_FALSE(platform::ParseLatLng(bad)) << bad;
}

TEST(GeoClueLocation, WithoutABusItIsNotAllowedAndAStartFails) {
    // No socket exists at this path, so connecting fails however the machine's own buses are set
    // up.
    platform::GeoClueLocationService location("unix:path=/nonexistent/trambolt-test-bus");
    EXPECT_FALSE(location.IsEnabledByUser());
    location.Start();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Start may return while the attempt is still going on. If the limit passes first, the status
    // is still initialising and the next expectation fails instead of the run hanging.
    while (location.Status() == platform::LocationStatus::initialising && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(location.Status(), platform::LocationStatus::failed);
    // Stopping after a failure clears it, so the status goes back to stopped rather than staying
    // failed.
    location.Stop();
    EXPECT_EQ(location.Status(), platform::LocationStatus::stopped);
}

/// Waits (in real time, at most 10 s) while the service is initialising.
platform::LocationStatus Settled(const platform::LocationService& location) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (location.Status() == platform::LocationStatus::initialising && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // After a timeout this is still initialising, which matches none of the states the callers
    // expect, so their own check reports it.
    return location.Status();
}

TEST(GeoClueLocation, ReportsTheServicesPositionAndStopsItsClient) {
    // Declared before the location service and therefore destroyed after it, so the bus is still
    // there while the service shuts down.
    test::FakeGeoClue geoclue(50.0755, 14.4378, test::FakeGeoClue::OnStart::position);
    ASSERT_FALSE(geoclue.Address().empty()) << "no private bus";
    platform::GeoClueLocationService location(geoclue.Address());
    EXPECT_TRUE(location.IsEnabledByUser());
    location.Start();
    ASSERT_EQ(Settled(location), platform::LocationStatus::running);
    EXPECT_FLOAT_EQ(location.Latitude(), 50.0755f);
    EXPECT_FLOAT_EQ(location.Longitude(), 14.4378f);
    // The desktop id travels over the bus as a property write, so finding it here shows that the
    // service identified itself to the client object.
    EXPECT_EQ(geoclue.desktopId(), "trambolt");
    location.Stop();
    EXPECT_EQ(location.Status(), platform::LocationStatus::stopped);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (geoclue.stops() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(geoclue.stops(), 1) << "the client is stopped on the service too";

    // A second start asks again.
    location.Start();
    EXPECT_EQ(Settled(location), platform::LocationStatus::running);
    // The count shows that the second start went to the service again and was not answered from
    // the position of the first.
    EXPECT_EQ(geoclue.starts(), 2);
}

TEST(GeoClueLocation, ABusWithoutTheServiceIsNotAllowed) {
    test::PrivateBus bus;
    ASSERT_FALSE(bus.Address().empty()) << "no private bus";
    // The bus itself works, but nothing on it owns the GeoClue2 name; being able to connect must
    // not be enough to count as enabled.
    EXPECT_FALSE(platform::GeoClueLocationService(bus.Address()).IsEnabledByUser());
}

TEST(GeoClueLocation, ARefusedClientFails) {
    test::FakeGeoClue geoclue(50.0755, 14.4378, test::FakeGeoClue::OnStart::refuse);
    ASSERT_FALSE(geoclue.Address().empty()) << "no private bus";
    platform::GeoClueLocationService location(geoclue.Address());
    location.Start();
    EXPECT_EQ(Settled(location), platform::LocationStatus::failed);
    // One start shows that the failure came from the refusal and not from an earlier step, and
    // that the service had not tried again by then.
    EXPECT_EQ(geoclue.starts(), 1);
}

}  // namespace
