#pragma once
// The reverse geocoder's wire format: the query that asks for a position and the reading of its
// XML address reply.
#include <string>
#include <string_view>

#include "platform/geo/geocoding_service.h"

namespace platform {

/// "latlng=48.8566,2.3522&sensor=true": both numbers in the shortest text that reads back as the
/// same float.
std::string GeocodingQuery(float latitude, float longitude);

/// The country of an XML address reply: the text of the first "status" element must be "OK"; then
/// the "address_component" children of the first "result" element are read in order, each one's
/// "short_name" child giving the code and a "type" child with the text "country" marking it as the
/// country, and the reading stops after the first such component. A reply that is not XML, whose
/// status is anything else, or with no country component, or whose code is empty or not 1 to 8
/// Latin letters (it is saved and sent to the score server as it is), gives an error.
CountryResult ReadGeocodingReply(std::string_view xml);

}  // namespace platform
