#pragma once
// Where the player's country comes from: the location service (the desktop's GeoClue2, a fixed
// position or none) and the reverse geocoder (by default the score server's Geocode.php, which the
// embedded server answers too).
#include <string>

#include "apps/trambolt/options.h"
#include "platform/services/services.h"

enum class FrontEndKind;

/// Fills `parts.location` and `parts.geocoding` from --location and --geocoder. `scoreBase` is the
/// score server's base address in use ("off" or ending in "/"). Left offline: no location
/// headless unless --location names one; no geocoder when --geocoder or the score server is off.
void AddCountryServices(const GameOptions& options, FrontEndKind kind, const std::string& scoreBase,
                        platform::ServiceParts& parts);
