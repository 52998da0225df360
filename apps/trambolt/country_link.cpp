/*
 * Turns two option strings into service objects in `parts`, leaving a slot as the caller had it
 * when its choice yields no service.
 */
#include "apps/trambolt/country_link.h"

#include "apps/trambolt/front_end.h"
#include "engine/platform/web_request.h"
#include "game/state/state_settings.h"
#include "platform/geo/fixed_location_service.h"
#include "platform/geo/http_geocoding_service.h"
#include "platform/geo_geoclue/geoclue_location_service.h"

void AddCountryServices(const GameOptions& options, FrontEndKind kind, const std::string& scoreBase,
                        platform::ServiceParts& parts) {
    // A non-empty option wins over the window default, so "desktop" also works headless.
    const std::string location = !options.location.empty()      ? options.location
                                 : kind == FrontEndKind::window ? std::string("desktop")
                                                                 : std::string("off");
    if (location == "desktop") {
        parts.location = std::make_unique<platform::GeoClueLocationService>();
    } else if (const auto position = platform::ParseLatLng(location)) {
        // Text that does not parse as a position, "off" included, falls through with no error
        // reported here.
        parts.location = std::make_unique<platform::FixedLocationService>(position->latitude, position->longitude);
    }
    // Testing for "off" first matters: otherwise the script name would be appended to it and pass
    // the check below as an address.
    const std::string geocoder = !options.geocoder.empty() ? options.geocoder
                                 : scoreBase == "off"      ? std::string("off")
                                                           : scoreBase + std::string(StateSettings::geocodingScript);
    if (geocoder != "off")
        parts.geocoding = std::make_unique<platform::HttpGeocodingService>(engine::WebClient::Global(), geocoder);
}
