#pragma once
// The reverse geocoder: the country at a position, as an XML address.
//
//   GET /Geocode.php?latlng=48.8566,2.3522&sensor=true
//
// answers
//
//   <GeocodeResponse>
//    <status>OK</status>
//    <result>
//     <type>country</type><type>political</type>
//     <formatted_address>France</formatted_address>
//     <address_component>
//      <long_name>France</long_name><short_name>FR</short_name>
//      <type>country</type><type>political</type>
//     </address_component>
//    </result>
//   </GeocodeResponse>
//
// and, at sea or beyond the table's borders, a GeocodeResponse whose status is "ZERO_RESULTS" and
// that has no result. A missing, repeated or malformed "latlng" (not two finite decimal numbers
// joined by a comma, latitude outside -90..90, longitude outside -180..180) or a "sensor" other
// than "true" or "false" is refused with 400 and a plain "Error: ..." line, like the other scripts.
#include "servers/scores/form.h"
#include "servers/scores/router.h"

namespace scores {

class CountryBorders;

HttpReply GeocodeReply(const CountryBorders& borders, const FormFields& fields);

/// Reads "LAT,LNG" in degrees. False for anything but two finite, in-range decimal numbers.
bool ReadLatLng(std::string_view text, double* latitude, double* longitude);

}  // namespace scores
