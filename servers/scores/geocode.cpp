/*
 * Answers a position query with the country found there, as XML. GeocodeReply takes the fields of
 * a parsed form, turns bad ones away through Refuse, asks the borders for the country and appends
 * the document to one string. The country's name and code pass through AppendEscaped, while the
 * markup around them is fixed text.
 */
#include "servers/scores/geocode.h"

#include <charconv>
#include <cmath>
#include <string>

#include "servers/scores/country_borders.h"
#include "servers/scores/protocol/score_protocol.h"

namespace scores {
namespace {

using namespace scores::protocol;

/// A decimal number, all of `text`: an optional "-", digits with an optional fraction and
/// exponent. No "+", spaces, hex, "inf" or "nan".
bool ReadDegrees(std::string_view text, double* value) {
    if (text.empty() || text.size() > 32) return false;
    // from_chars would accept "inf" and "nan" by itself, so the characters are limited first.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E')) return false;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(text.data(), last, *value, std::chars_format::general);
    // A partial read is refused: "1.2.3" stops at the second dot, leaving `end` short of `last`. A
    // value too large for a double comes back as an error code.
    return ec == std::errc() && end == last && std::isfinite(*value);
}

void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
}

HttpReply Xml(std::string body) {
    HttpReply reply;
    reply.body = std::move(body);
    reply.contentType = "application/xml; charset=utf-8";
    return reply;
}

HttpReply Refuse(std::string reason) {
    HttpReply reply;
    reply.status = 400;
    // The body copies `reason` before the next line moves it away; the HTTP server counts and logs
    // a refusal by that second field.
    reply.body = "Error: " + reason;
    reply.refusal = std::move(reason);
    return reply;
}

constexpr std::string_view kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GeocodeResponse>\n";

}  // namespace

bool ReadLatLng(std::string_view text, double* latitude, double* longitude) {
    // Splits at the first comma; a second one falls into the longitude and fails its character
    // test.
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    if (!ReadDegrees(text.substr(0, comma), latitude) || !ReadDegrees(text.substr(comma + 1), longitude)) return false;
    return std::abs(*latitude) <= 90 && std::abs(*longitude) <= 180;
}

HttpReply GeocodeReply(const CountryBorders& borders, const FormFields& fields) {
    const std::string* latlng = FindField(fields, kFieldLatLng);
    if (latlng == nullptr) return Refuse("missing \"latlng\"");
    double latitude = 0, longitude = 0;
    if (!ReadLatLng(*latlng, &latitude, &longitude)) return Refuse("bad \"latlng\"");
    // An absent "sensor" is accepted; only a present one is checked.
    if (const std::string* sensor = FindField(fields, kFieldSensor); sensor && *sensor != "true" && *sensor != "false")
        return Refuse("bad \"sensor\"");

    std::string xml(kHeader);
    const std::optional<CountryFound> country = borders.CountryAt(latitude, longitude);
    // A valid position without a country is a normal answer, so it goes through Xml and not
    // Refuse.
    if (!country) return Xml(xml + " <status>ZERO_RESULTS</status>\n</GeocodeResponse>\n");
    xml += " <status>OK</status>\n <result>\n  <type>country</type>\n  <type>political</type>\n  <formatted_address>";
    AppendEscaped(xml, country->name);
    xml += "</formatted_address>\n  <address_component>\n   <long_name>";
    AppendEscaped(xml, country->name);
    xml += "</long_name>\n   <short_name>";
    AppendEscaped(xml, country->code);
    xml += "</short_name>\n   <type>country</type>\n   <type>political</type>\n  </address_component>\n </result>\n"
           "</GeocodeResponse>\n";
    return Xml(std::move(xml));
}

}  // namespace scores
