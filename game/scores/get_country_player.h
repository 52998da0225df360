#pragma once
// The player's country, kept enciphered in the saved key "CodeCountry" and read by the country
// board and the country rivals. At every start of the game:
//
// 1. when the scene is made (before any component's first tick, so before the first score post of
//    the launch reads it), if nothing usable is stored (empty or "Null"), the guess from the system
//    language (ToCountryCode) is saved;
// 2. at the component's first tick, when the player allows the location service, the location task
//    runs: it starts the service, waits at most 20 times 1 s while it initialises, and stops it.
//    With a position (the service running), it asks the reverse geocoder for the country there and
//    saves the code it names, which replaces the guess. A service that stays initialising, fails
//    or stops, a geocoding error, a reply whose status is not "OK" or without a country component
//    keep what is stored.
//
// The task belongs to the component, which lives as long as the main scene.
#include <map>
#include <string>

#include "engine/scene/component.h"
#include "engine/time/task.h"
#include "game/state/country_codes.h"

class GetCountryPlayer : public engine::Component {
    TRAMBOLT_COMPONENT(GetCountryPlayer)
public:
    /// The language table, the same one ToCountryCode reads.
    static inline const std::map<engine::SystemLanguage, std::string>& COUTRY_CODES = CountryCodesByLanguage();
    /// The longest the task waits for a first position, in waits of 1 s.
    static constexpr int kMaximumWait = 20;

    /// The saved key of the code.
    std::string nameVarCodeCountry = "CodeCountry";

    void Describe(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFirstTick() override;

    /// The table's code of `language`; "Null" for a language it does not hold.
    static std::string ToCountryCode(engine::SystemLanguage language) { return ::ToCountryCode(language); }

    /// Step 1 of the start: saves the language guess when nothing usable is stored.
    void GuessFromLanguage(engine::SystemLanguage language);
    /// The location task.
    engine::Task LocationTask();
};
