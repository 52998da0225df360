/*
 * Checks the path from a position to a country in layers: the border lookup itself, the parsing of
 * a "latitude,longitude" text, the XML reply built from both, and finally the same request over a
 * real loopback connection. Positions at sea are a normal result with status 200, while unusable
 * input to the running server has to give status 400 and a plain text. The lookup and reply tests
 * share the one world border set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "loopback_client.h"
#include "score_server_fixture.h"
#include "servers/scores/country_borders.h"
#include "servers/scores/geocode.h"

namespace scores {
namespace {

// Latitude comes first, in degrees, with south and west negative, the same order as in the lookup
// and in the request text.
struct Place {
    const char* what;
    double latitude, longitude;
    const char* code;  // "" at sea
};

// Capitals and a few points chosen for what they test: a country with a hole (Lesotho inside
// South Africa), the poles, open sea, a point just past the antimeridian.
constexpr Place kPlaces[] = {
    {"Paris", 48.8566, 2.3522, "FR"},        {"Berlin", 52.52, 13.405, "DE"},
    {"Prague", 50.0755, 14.4378, "CZ"},      {"Moscow", 55.7558, 37.6173, "RU"},
    {"Tokyo", 35.6762, 139.6503, "JP"},      {"Hanoi", 21.0278, 105.8342, "VN"},
    {"New Delhi", 28.6139, 77.209, "IN"},    {"Nairobi", -1.2921, 36.8219, "KE"},
    {"Washington", 38.9072, -77.0369, "US"}, {"Ottawa", 45.4215, -75.6972, "CA"},
    {"Brasilia", -15.7939, -47.8828, "BR"},  {"Canberra", -35.2809, 149.13, "AU"},
    {"Maseru", -29.31, 27.48, "LS"},         {"Johannesburg", -26.2041, 28.0473, "ZA"},
    {"Chukotka", 66.0, -172.0, "RU"},        {"South Pole", -89.9, 0, "AQ"},
    {"North Pole", 89.9, 0, ""},             {"mid-Atlantic", 0, -30, ""},
    {"North Pacific", 30, -150, ""},         {"Gulf of Guinea", 0, 0, ""},
};

TEST(CountryBorders, KnownPlacesAndTheSea) {
    const CountryBorders& borders = CountryBorders::World();
    EXPECT_GT(borders.CountryCount(), 200u);
    for (const Place& place : kPlaces) {
        const auto found = borders.CountryAt(place.latitude, place.longitude);
        // A lookup that finds nothing is turned into an empty string, so land and sea go through
        // one comparison.
        EXPECT_EQ(found ? std::string(found->code) : std::string(), place.code) << place.what;
    }
    const auto paris = borders.CountryAt(48.8566, 2.3522);
    ASSERT_TRUE(paris);
    EXPECT_EQ(paris->name, "France");
}

TEST(CountryBorders, OutOfRangeAndNonFinitePositionsAreNowhere) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // One bad coordinate is enough, whichever it is. NaN needs its own cases because every ordered
    // comparison with it is false, so a check written as "below -90 or above 90" would let it
    // pass.
    const double cases[][2] = {{nan, 2}, {48, nan}, {inf, 0}, {0, -inf}, {90.5, 0}, {-91, 0}, {48.8, 182.35}, {0, -181}};
    for (const auto& c : cases) EXPECT_FALSE(CountryBorders::World().CountryAt(c[0], c[1])) << c[0] << "," << c[1];
}

TEST(Geocode, ReadsTwoFiniteInRangeNumbers) {
    struct Case {
        const char* text;
        bool ok;
        double latitude, longitude;
    };
    // The limits themselves are valid, as 90,-180 shows, and exponents are read. The whole text
    // must be used up, so a third number fails, as do a leading plus or space and hexadecimal.
    // 1e999 has the right form but is too large for a double.
    const Case cases[] = {
        {"48.8566,2.3522", true, 48.8566, 2.3522}, {"-33.9,18.4", true, -33.9, 18.4},
        {"1e-05,-0", true, 1e-05, 0},              {"90,-180", true, 90, -180},
        {"", false, 0, 0},                         {"48.8566", false, 0, 0},
        {"48.8,", false, 0, 0},                    {",2.3", false, 0, 0},
        {"nan,2", false, 0, 0},                    {"48,inf", false, 0, 0},
        {"90.01,0", false, 0, 0},                  {"0,180.5", false, 0, 0},
        {"+48,2", false, 0, 0},                    {" 48,2", false, 0, 0},
        {"48,2,3", false, 0, 0},                   {"0x10,2", false, 0, 0},
        {"1e999,2", false, 0, 0},                  {"48;2", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Both start at -1, a value no accepted case expects, so a coordinate left unwritten is
        // noticed.
        double latitude = -1, longitude = -1;
        EXPECT_EQ(ReadLatLng(c.text, &latitude, &longitude), c.ok) << c.text;
        // What a refused text leaves in the two outputs is not part of the check.
        if (!c.ok) continue;
        EXPECT_DOUBLE_EQ(latitude, c.latitude) << c.text;
        EXPECT_DOUBLE_EQ(longitude, c.longitude) << c.text;
    }
}

TEST(Geocode, RepliesWithTheCountryComponentOrZeroResults) {
    const HttpReply paris = GeocodeReply(CountryBorders::World(), {{"latlng", "48.8566,2.3522"}, {"sensor", "true"}});
    EXPECT_EQ(paris.status, 200);
    EXPECT_EQ(paris.contentType, "application/xml; charset=utf-8");
    EXPECT_NE(paris.body.find("<status>OK</status>"), std::string::npos) << paris.body;
    // The match includes line breaks and indentation, so a change in the XML layout fails here
    // even if the elements stay the same.
    EXPECT_NE(paris.body.find("<address_component>\n   <long_name>France</long_name>\n   <short_name>FR</short_name>\n"
                              "   <type>country</type>"),
              std::string::npos)
        << paris.body;

    const HttpReply sea = GeocodeReply(CountryBorders::World(), {{"latlng", "0,-30"}, {"sensor", "false"}});
    EXPECT_EQ(sea.status, 200);
    EXPECT_NE(sea.body.find("<status>ZERO_RESULTS</status>"), std::string::npos) << sea.body;
    // The absence of a result element is checked as well as the status, so a client that looks
    // just for results finds none.
    EXPECT_EQ(sea.body.find("<result>"), std::string::npos) << sea.body;

    // Names are UTF-8, escaped for XML.
    const HttpReply yamoussoukro = GeocodeReply(CountryBorders::World(), {{"latlng", "6.8276,-5.2893"}});
    // The two escaped bytes are the UTF-8 form of ô and pass through unchanged, while the
    // apostrophe becomes an entity. This request has no sensor field and still gets an answer.
    EXPECT_NE(yamoussoukro.body.find("<long_name>C\xC3\xB4te d&apos;Ivoire</long_name>\n   <short_name>CI</short_name>"),
              std::string::npos)
        << yamoussoukro.body;
}

TEST(Geocode, OverLoopbackHostileQueriesGetAPlainError) {
    std::string skip;
    testing::TestDatabase database(testing::Backend::sqlite, &skip);
    // A reason to skip counts as a failure here, since the test does not carry on without its
    // SQLite database.
    ASSERT_EQ(skip, "");
    // Declared after the database and before the client, so destruction runs in reverse: client,
    // then server, then database.
    testing::RunningServer server(database.Url());
    ASSERT_EQ(server.StartError(), "");
    testing::LoopbackClient client(server.Port());
    ASSERT_TRUE(client.Connected());

    const testing::Reply tokyo = client.Get("/Geocode.php?latlng=35.6762,139.6503&sensor=true");
    EXPECT_EQ(tokyo.status, 200);
    EXPECT_NE(tokyo.headers.find("application/xml"), std::string::npos) << tokyo.headers;
    EXPECT_NE(tokyo.body.find("<short_name>JP</short_name>"), std::string::npos) << tokyo.body;

    // The list covers a missing, non-finite, out-of-range or repeated position, an encoded zero
    // byte, markup in sensor and a broken escape. One client sends them all in turn, so it has to
    // get an answer after each error too.
    const char* hostile[] = {
        "/Geocode.php",
        "/Geocode.php?sensor=true",
        "/Geocode.php?latlng=NaN,NaN&sensor=true",
        "/Geocode.php?latlng=91,0",
        "/Geocode.php?latlng=48.8,2.3&latlng=1,1",
        "/Geocode.php?latlng=48.8%2C2.3%00",
        "/Geocode.php?latlng=48.8,2.3&sensor=%3Cx%3E",
        "/Geocode.php?latlng=%zz",
    };
    for (const char* target : hostile) {
        const testing::Reply reply = client.Get(target);
        EXPECT_EQ(reply.status, 400) << target;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(reply.body.rfind("Error: ", 0), 0u) << target << ": " << reply.body;
        // No angle bracket may appear, so the <x> sent as sensor must not come back as markup.
        EXPECT_EQ(reply.body.find('<'), std::string::npos) << target;
    }
}

}  // namespace
}  // namespace scores
