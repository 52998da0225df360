// The player's country: the language guess at start, then the location task against the score
// server's real reverse geocoder on loopback, a geocoder giving odd replies, and the desktop's
// location service against a stand-in GeoClue2; and the saved code used by the country board.
#include "game/scores/get_country_player.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/platform/web_request.h"
#include "game/scores/score_exchange.h"
#include "platform/geo/http_geocoding_service.h"
#include "platform/geo_geoclue/geoclue_location_service.h"
#include "platform/scores/http_score_service.h"
#include "servers/scores/embedded_server.h"
#include "tests/engine/platform/test_http_server.h"
#include "tests/game/state/state_test_support.h"
#include "tests/platform/fake_geoclue.h"

namespace {

using engine::SystemLanguage;
using platform::LocationStatus;

// The expected rows are written out here instead of being read from the game's map, so a changed
// code fails the test. Codes repeat (three Chinese entries share CN, Catalan and Spanish share
// ES), so the table can be read only from language to code.
TEST(CountryCodes, EveryRowOfTheLanguageTable) {
    const std::pair<SystemLanguage, const char*> table[] = {
        {SystemLanguage::afrikaans, "ZA"},     {SystemLanguage::arabic, "SA"},
        {SystemLanguage::basque, "US"},        {SystemLanguage::belarusian, "BY"},
        {SystemLanguage::bulgarian, "BJ"},     {SystemLanguage::catalan, "ES"},
        {SystemLanguage::chinese, "CN"},       {SystemLanguage::chineseSimplified, "CN"},
        {SystemLanguage::chineseTraditional, "CN"}, {SystemLanguage::czech, "HK"},
        {SystemLanguage::danish, "DK"},        {SystemLanguage::dutch, "BE"},
        {SystemLanguage::english, "US"},       {SystemLanguage::estonian, "EE"},
        {SystemLanguage::faroese, "FU"},       {SystemLanguage::finnish, "FI"},
        {SystemLanguage::french, "FR"},        {SystemLanguage::german, "DE"},
        {SystemLanguage::greek, "JR"},         {SystemLanguage::hebrew, "IL"},
        {SystemLanguage::hungarian, "HU"},     {SystemLanguage::icelandic, "IS"},
        {SystemLanguage::indonesian, "ID"},    {SystemLanguage::italian, "IT"},
        {SystemLanguage::japanese, "JP"},      {SystemLanguage::korean, "KR"},
        {SystemLanguage::latvian, "LV"},       {SystemLanguage::lithuanian, "LT"},
        {SystemLanguage::norwegian, "NO"},     {SystemLanguage::polish, "PL"},
        {SystemLanguage::portuguese, "PT"},    {SystemLanguage::romanian, "RO"},
        {SystemLanguage::russian, "RU"},       {SystemLanguage::serboCroatian, "SP"},
        {SystemLanguage::slovak, "SK"},        {SystemLanguage::slovenian, "SI"},
        {SystemLanguage::spanish, "ES"},       {SystemLanguage::swedish, "SE"},
        {SystemLanguage::thai, "TH"},          {SystemLanguage::turkish, "TR"},
        {SystemLanguage::ukrainian, "UA"},     {SystemLanguage::vietnamese, "VN"},
    };
    // Equal sizes together with a successful lookup of each row below mean the game's map holds no
    // extra language.
    EXPECT_EQ(GetCountryPlayer::COUTRY_CODES.size(), std::size(table));
    for (const auto& [language, code] : table) {
        EXPECT_EQ(GetCountryPlayer::ToCountryCode(language), code) << engine::SystemLanguageName(language);
        const auto row = GetCountryPlayer::COUTRY_CODES.find(language);
        // This stops the test before an end iterator would be dereferenced.
        ASSERT_NE(row, GetCountryPlayer::COUTRY_CODES.end()) << engine::SystemLanguageName(language);
        EXPECT_EQ(row->second, code);
    }
    // A language without a row gives the text "Null", not an empty string. The start-up guess
    // treats a saved "Null" as no code at all.
    EXPECT_EQ(GetCountryPlayer::ToCountryCode(SystemLanguage::unknown), "Null");
}

/// The game's services with a fake location, and the reverse geocoder and score client of the real
/// score server, started once on a loopback port for these tests.
class CountryPlayerTest : public StateTest {
protected:
    // GoogleTest runs this once per suite, so each fixture derived from this class gets its own
    // server and an empty database, which all tests of that suite then share.
    static void SetUpTestSuite() {
        databaseFolder_ = new engine::test::TempFolder();
        scores::EmbeddedSettings settings;
        settings.db = "sqlite://" + (databaseFolder_->Path() / "scores.db").string();
        settings.missionsPath = std::string(TRAMBOLT_SOURCE_DIR) + "/content/server/missions.json";
        std::string error;
        // The raw static pointer takes over ownership here, and TearDownTestSuite deletes it.
        server_ = scores::EmbeddedScoreServer::Start(settings, [](const std::string&) {}, &error).release();
        ASSERT_NE(server_, nullptr) << error;
    }
    // The server goes before the folder because its database file lies inside. The pointers are
    // cleared since derived suites use the same two statics again.
    static void TearDownTestSuite() {
        delete server_;
        delete databaseFolder_;
        server_ = nullptr;
        databaseFolder_ = nullptr;
    }

    // The port is known only once the server runs, so the address is built on each call.
    static std::string Base() { return "http://127.0.0.1:" + std::to_string(server_->Port()) + "/"; }
    // A derived fixture can redirect the geocoder alone; scores still go to the real server.
    virtual std::string GeocoderAddress() const { return Base() + "Geocode.php?"; }

    /// The location the world is handed: the fake, unless a fixture brings a real one.
    virtual std::unique_ptr<platform::LocationService> MakeLocation() {
        auto fake = std::make_unique<platform::FakeLocationService>();
        // The plain pointer is taken before ownership moves into the services, so tests can steer
        // the fake. It stays null in a fixture that overrides MakeLocation with a real service.
        location = fake.get();
        return fake;
    }

    // The bundle starts from the offline parts and replaces just location, geocoding and scores.
    // Both HTTP services share the one web client that Step polls.
    platform::Services& WorldServiceBundle() override {
        platform::ServiceParts parts = platform::OfflineServiceParts();
        parts.location = MakeLocation();
        parts.geocoding = std::make_unique<platform::HttpGeocodingService>(web, GeocoderAddress());
        parts.scores = std::make_unique<platform::HttpScoreService>(
            web, platform::ScoreServerAddresses::FromBase(Base()));
        services.emplace(std::move(parts));
        return *services;
    }

    // Web replies and service events are taken in before the frame runs, so the component can see
    // them in that same frame.
    void Step(float seconds) {
        web.Poll();
        services->Poll();
        world.Frame(seconds);
    }
    /// Game time in frames of a quarter of a second.
    void Run(float seconds) {
        // A quarter is exact in binary, so the sum does not drift: 19.5 s is exactly 78 frames.
        for (float t = 0; t < seconds; t += 0.25f) Step(0.25f);
    }
    /// Frames of 0.05 s until the component's task has ended (its web reply and the desktop's
    /// location come in real time), at most 10 s of real time; the game seconds it took.
    float Settle(const GetCountryPlayer& player) {
        // The limit is in real time because game time moves on even if a reply never comes.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        float seconds = 0;
        while (player.RunningTasks() > 0 && std::chrono::steady_clock::now() < deadline) {
            Step(0.05f);
            seconds += 0.05f;
            // The pause gives the servers real time to answer. Without it the game's clock could
            // run through its waits before a reply had a chance to arrive.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(player.RunningTasks(), 0u) << "the location task did not end";
        return seconds;
    }
    // Each call adds another component to the same world, as if the game were started again over
    // the saved data. The single frame lets its task begin, so Settle does not return at once for
    // want of a running task.
    GetCountryPlayer* StartGame() {
        auto* player = world.CreateObject("GetCountryPlayer")->AddComponent<GetCountryPlayer>();
        Step(0.05f);
        return player;
    }
    static std::string Stored() { return SaveLoadData::LoadData("CodeCountry", true); }

    // The HTTP services are built on this client, so it is declared before them and destroyed
    // after them.
    engine::WebClient web;
    platform::FakeLocationService* location = nullptr;
    std::optional<platform::Services> services;

    static inline scores::EmbeddedScoreServer* server_ = nullptr;
    static inline engine::test::TempFolder* databaseFolder_ = nullptr;
};

// The guess applies when the code was never saved, is empty or is "Null"; a real code such as VN
// survives a French locale. The last locale is unknown and leaves "Null" stored.
TEST_F(CountryPlayerTest, TheLanguageGuessFillsOnlyAnEmptyOrNullCode) {
    struct Case {
        std::optional<std::string> stored;  // none: never saved
        const char* locale;
        const char* code;
    };
    const Case cases[] = {
        {std::nullopt, "fr_FR.UTF-8", "FR"}, {"Null", "fr_FR.UTF-8", "FR"}, {"", "de_DE.UTF-8", "DE"},
        {"VN", "fr_FR.UTF-8", "VN"},         {std::nullopt, "cs_CZ.UTF-8", "HK"}, {std::nullopt, "el_GR.UTF-8", "JR"},
        {std::nullopt, "eu_ES.UTF-8", "US"}, {std::nullopt, "zh_TW.UTF-8", "CN"}, {std::nullopt, "xx_XX.UTF-8", "Null"},
    };
    for (const Case& c : cases) {
        // The variable is set for one pass of the loop only. LC_ALL takes precedence over the
        // other locale variables, so the machine's own settings do not matter.
        engine::test::ScopedEnv locale("LC_ALL", c.locale);
        // The pass before has saved a code, which would otherwise stand in for the cases where
        // nothing was ever saved.
        store->DeleteKey("CodeCountry");
        if (c.stored) SaveLoadData::SaveData("CodeCountry", *c.stored, true);
        StartGame();
        Run(1.0f);
        EXPECT_EQ(Stored(), c.code) << c.locale << " over " << c.stored.value_or("nothing");
    }
    EXPECT_EQ(location->starts, 0) << "the location is off";
}

// All cases but the one at sea carry a position that has a country, so a stored "US" shows that
// the permission or status check held the request back, not that the place was unknown.
TEST_F(CountryPlayerTest, TheLocationTaskSavesOnlyACountryFoundAtAPosition) {
    // English: the guess is "US"; a found country replaces it.
    struct Case {
        const char* what;
        bool allowed;
        LocationStatus status;
        float latitude, longitude;
        const char* code;
    };
    const Case cases[] = {
        {"location not allowed", false, LocationStatus::running, 48.8566f, 2.3522f, "US"},
        {"service failed", true, LocationStatus::failed, 48.8566f, 2.3522f, "US"},
        {"service stopped by itself", true, LocationStatus::stopped, 48.8566f, 2.3522f, "US"},
        {"a position at sea", true, LocationStatus::running, 0.0f, -30.0f, "US"},
        {"Paris", true, LocationStatus::running, 48.8566f, 2.3522f, "FR"},
        {"Hanoi", true, LocationStatus::running, 21.0278f, 105.8342f, "VN"},
    };
    for (const Case& c : cases) {
        // Resetting to "Null" lets the guess write "US" again, so a country found in one case
        // cannot pass for the result of the next.
        SaveLoadData::SaveData("CodeCountry", "Null", true);
        location->enabledByUser = c.allowed;
        location->status = c.status;
        location->latitude = c.latitude;
        location->longitude = c.longitude;
        // One fake serves all the cases, so its counters start again from zero.
        location->starts = location->stops = 0;
        const GetCountryPlayer* player = StartGame();
        Settle(*player);
        EXPECT_EQ(Stored(), c.code) << c.what;
        EXPECT_EQ(location->starts, c.allowed ? 1 : 0) << c.what;
        // Starts and stops must pair up even after a failure or a service that stopped by itself;
        // when location is not allowed both stay at 0.
        EXPECT_EQ(location->stops, location->starts) << c.what << ": the service is stopped when done";
    }
}

// The waits are about one second each. A valid Paris position is set although the status is still
// initialising, so a request made too early would turn the stored code into FR.
TEST_F(CountryPlayerTest, AServiceStillInitialisingAfterTwentyWaitsIsStoppedWithoutARequest) {
    location->enabledByUser = true;
    location->status = LocationStatus::initialising;
    location->latitude = 48.8566f;
    location->longitude = 2.3522f;
    const GetCountryPlayer* player = StartGame();
    // With the frame from StartGame this is 19.55 s, just short of the twentieth wait; the next
    // second passes it.
    Run(19.5f);
    EXPECT_EQ(location->stops, 0) << "still waiting";
    Run(1.0f);
    EXPECT_EQ(location->stops, 1);
    Settle(*player);
    EXPECT_EQ(web.InFlight(), 0u);
    EXPECT_EQ(Stored(), "US") << "no request was made";

    // A fix within the twenty waits is used.
    location->stops = 0;
    // The status is still initialising here, so the new task waits twelve seconds before the fix
    // appears. The stored "US" is then replaced, because a found country, unlike the language
    // guess, overwrites an existing code.
    player = StartGame();
    Run(12.0f);
    location->status = LocationStatus::running;
    location->latitude = 35.6762f;
    location->longitude = 139.6503f;
    Settle(*player);
    EXPECT_EQ(Stored(), "JP");
}

// This follows the code through the whole chain: position, geocoder, saved data, posted score and
// the country board read back from the same server.
TEST_F(CountryPlayerTest, TheFoundCountryIsTheOneTheCountryBoardAsksFor) {
    location->enabledByUser = true;
    location->status = LocationStatus::running;
    location->latitude = 50.0755f;  // Prague: the language guess would have said "US"
    location->longitude = 14.4378f;
    Settle(*StartGame());
    ASSERT_EQ(Stored(), "CZ");

    bool statusPost = false;
    Modules::totalScore = 1234;
    // The task reports through statusPost, so that variable has to outlive it.
    engine::Task post = ScoreExchange::PostScore(services->Scores(), false, statusPost);
    std::vector<platform::BoardRow> rows;
    // One limit of ten seconds covers both the post and the fetch.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!post.Done() && std::chrono::steady_clock::now() < deadline) {
        Step(0.05f);
        // The test owns this task, so stepping the world does not advance it; it has to be polled
        // here.
        post.Poll();
    }
    // The board is fetched only after a confirmed post; otherwise an empty board could not be told
    // from a wrong country.
    ASSERT_TRUE(statusPost);
    engine::Task board = ScoreExchange::FetchBoard(services->Scores(), platform::ScoreBoard::country,
                                                   [&rows](const platform::BoardRow& row) { rows.push_back(row); });
    while (!board.Done() && std::chrono::steady_clock::now() < deadline) {
        Step(0.05f);
        board.Poll();
    }
    // The single row is the score just posted, as no other test in this suite posts one. The size
    // is checked before the first row is read.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].score, "1234");
}

/// The geocoder's address on a port where nothing answers.
class CountryPlayerWithoutGeocoderTest : public CountryPlayerTest {
    std::string GeocoderAddress() const override { return "http://127.0.0.1:9/Geocode.php?"; }
};

TEST_F(CountryPlayerWithoutGeocoderTest, AWebErrorKeepsTheStoredCode) {
    // VN is neither empty nor "Null", so the language guess leaves it alone. The Paris position
    // would give FR if a reply came, so an unchanged VN shows the error was handled without a
    // write.
    SaveLoadData::SaveData("CodeCountry", "VN", true);
    location->enabledByUser = true;
    location->status = LocationStatus::running;
    location->latitude = 48.8566f;
    location->longitude = 2.3522f;
    Settle(*StartGame());
    EXPECT_EQ(Stored(), "VN");
}

/// The geocoder's address on a loopback server that gives every request the answer set last.
class CountryPlayerWithOddGeocoderTest : public CountryPlayerTest {
protected:
    using Answer = engine::test::TestServer::Answer;

    std::string GeocoderAddress() const override { return geocoder.Url("/geocode?"); }
    // The lock is needed because the server's handler reads the answer while the test may be
    // replacing it.
    void SetAnswer(Answer next) {
        std::lock_guard lock(mutex);
        answer = std::move(next);
    }

    std::mutex mutex;
    Answer answer;
    // The handler uses the mutex and the answer through this, so the server is declared after them
    // and is destroyed first.
    engine::test::TestServer geocoder{[this](const engine::test::TestServer::Request&) {
        std::lock_guard lock(mutex);
        return answer;
    }};
};

// VN is saved before each reply, so any write by the task would show. The replies range from text
// that is no XML to well-formed ones with one element missing.
TEST_F(CountryPlayerWithOddGeocoderTest, AReplyWithoutACountryKeepsTheStoredCode) {
    const auto reply = [](const std::string& status, const std::string& result) {
        return "<?xml version=\"1.0\"?><GeocodeResponse><status>" + status + "</status><result>" + result +
               "</result></GeocodeResponse>";
    };
    const std::string france = "<address_component><short_name>FR</short_name><type>country</type></address_component>";
    // The refused status and the 503 both carry a complete French address, so a reader that
    // skipped either check would store FR.
    const std::pair<const char*, Answer> cases[] = {
        {"not XML", {200, "Error: bad \"latlng\""}},
        {"an empty reply", {200, ""}},
        {"a page without a status", {200, "<html><body><p>Moved</p></body></html>"}},
        {"a status other than OK", {200, reply("OVER_QUERY_LIMIT", france)}},
        {"no country component",
         {200, reply("OK", "<address_component><short_name>75001</short_name><type>postal_code</type>"
                           "</address_component>")}},
        {"a country component without a short name",
         {200, reply("OK", "<address_component><type>country</type></address_component>")}},
        {"an HTTP error", {503, reply("OK", france)}},
    };
    location->enabledByUser = true;
    location->status = LocationStatus::running;
    location->latitude = 48.8566f;
    location->longitude = 2.3522f;
    for (const auto& [what, answer] : cases) {
        SaveLoadData::SaveData("CodeCountry", "VN", true);
        // The answer has to be in place before the game starts, since the task may send its
        // request during the first frames.
        SetAnswer(answer);
        Settle(*StartGame());
        EXPECT_EQ(Stored(), "VN") << what;
    }
    // The same position with a country in the reply: the replies above were asked for and read.
    SetAnswer({200, reply("OK", france)});
    Settle(*StartGame());
    EXPECT_EQ(Stored(), "FR");
    const auto requests = geocoder.Requests();
    // Seven odd replies and the good one make eight requests: one per start, with no retry after a
    // failure.
    ASSERT_EQ(requests.size(), std::size(cases) + 1);
    EXPECT_EQ(requests.back().path, "/geocode?latlng=48.8566,2.3522&sensor=true");
}

using OnStart = test::FakeGeoClue::OnStart;

/// The desktop's location service on a private bus whose stand-in GeoClue2 starts its client the
/// way the parameter says, at a position in Prague.
class CountryPlayerOnGeoClueTest : public CountryPlayerTest, public ::testing::WithParamInterface<OnStart> {
protected:
    std::unique_ptr<platform::LocationService> MakeLocation() override {
        return std::make_unique<platform::GeoClueLocationService>(geoclue.Address());
    }

    // GoogleTest sets the parameter before it constructs the fixture, so GetParam can be used in
    // this initialiser.
    test::FakeGeoClue geoclue{50.0755, 14.4378, GetParam()};
};

TEST_P(CountryPlayerOnGeoClueTest, TheTaskEndsWithinItsTwentyWaits) {
    ASSERT_FALSE(geoclue.Address().empty()) << "no private bus";
    const float seconds = Settle(*StartGame());
    // Twenty waits of about a second plus a few frames fit under 20.5 s, whichever way the client
    // starts.
    EXPECT_LE(seconds, 20.5f);
    if (GetParam() == OnStart::silence) {
        EXPECT_GE(seconds, 19.5f) << "a silent service has all twenty waits";
    }
    // Only a delivered position leads to Prague's country; the other three ways leave the English
    // guess in place.
    EXPECT_EQ(Stored(), GetParam() == OnStart::position ? "CZ" : "US");
    EXPECT_EQ(geoclue.starts(), 1);
    EXPECT_EQ(services->Location().Status(), LocationStatus::stopped);

    // A client the service started is stopped there too.
    const int stops = GetParam() == OnStart::position || GetParam() == OnStart::silence ? 1 : 0;
    // The stop crosses the bus in real time after the task has ended, so the count is waited for.
    // Where none is expected the loop ends at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (geoclue.stops() < stops && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(geoclue.stops(), stops);
}

// The names are picked by the enum's numeric value, so their order has to match that of OnStart,
// and a new value needs a name here. GoogleTest accepts only letters, digits and underscores in
// them, and each must be unique.
std::string StartName(const ::testing::TestParamInfo<OnStart>& info) {
    constexpr const char* kNames[] = {"Position", "Refused", "Silent", "NoAnswer"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Starts, CountryPlayerOnGeoClueTest,
                         ::testing::Values(OnStart::position, OnStart::refuse, OnStart::silence, OnStart::noAnswer),
                         StartName);

}  // namespace
