/*
 * Fills in the player's country code in two stages, a quick guess from the system language and
 * then a more exact answer from the device's position. The guess is written synchronously on
 * creation; the position needs a task that waits for the location service and then for the
 * geocoder. Each failure path leaves the task before its final save, so the stored code survives.
 */
#include "game/scores/get_country_player.h"

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "game/state/save_load_data.h"
#include "platform/services/world_services.h"

void GetCountryPlayer::Describe(engine::FieldVisitor& v) { v.Field("nameVarCodeCountry", nameVarCodeCountry); }

void GetCountryPlayer::OnCreate() { GuessFromLanguage(engine::DeviceSystemLanguage()); }

void GetCountryPlayer::OnFirstTick() {
    if (platform::ServicesOf(&world()).Location().IsEnabledByUser()) StartTask(LocationTask());
}

void GetCountryPlayer::GuessFromLanguage(engine::SystemLanguage language) {
    const std::string stored = SaveLoadData::LoadData(nameVarCodeCountry, true);
    // A code saved earlier wins over the current language. When the table gives "Null", that is
    // saved and the guess is made again at the next creation.
    if (stored.empty() || stored == "Null") SaveLoadData::SaveData(nameVarCodeCountry, ToCountryCode(language), true);
}

engine::Task GetCountryPlayer::LocationTask() {
    const platform::Services& services = platform::ServicesOf(&world());
    platform::LocationService& location = services.Location();
    location.Start();
    int maximumWait = kMaximumWait;
    // The wait ends as soon as the status changes. If the budget runs out first, the status is
    // still initialising and the test below treats it as no position.
    while (location.Status() == platform::LocationStatus::initialising && maximumWait > 0) {
        co_await engine::WaitSeconds{1.0f};
        --maximumWait;
    }
    // Only a running service has a position: one that stopped by itself has none to give.
    if (location.Status() != platform::LocationStatus::running) {
        engine::Log::Info("location: no position, the country stays " + SaveLoadData::LoadData(nameVarCodeCountry, true));
        location.Stop();
        co_return;
    }
    // The position is copied before the service stops, so it needn't run during the geocoding
    // request.
    const float latitude = location.Latitude();
    const float longitude = location.Longitude();
    location.Stop();

    const platform::ReplyPtr<platform::CountryResult> reply = services.Geocoding().CountryAt(latitude, longitude);
    co_await engine::Completion(reply);
    const platform::CountryResult& result = reply->Value();
    if (!result.error.empty()) {
        engine::Log::Info("location: no country: " + result.error);
        co_return;
    }
    SaveLoadData::SaveData(nameVarCodeCountry, result.countryCode, true);
}
