/*
 * Writes the query for a position and reads the reply into a CountryResult. The reading goes from
 * parsing to status to the first result's country component, and each step that fails returns its
 * own error text.
 */
#include "platform/geo/geocoding_reply.h"

#include <charconv>
#include <cstring>
#include <optional>

#include <pugixml.hpp>

namespace platform {
namespace {

std::string FloatText(float value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    // to_chars adds no terminating null, so `end` bounds the string. It also ignores the locale:
    // the decimal mark stays a point and cannot be confused with the query's comma.
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

/// The first element named `name` in document order, at any depth.
pugi::xml_node FirstElement(const pugi::xml_node& root, const char* name) {
    // With no match this gives a null node, which pugixml reads as empty text and no children, so
    // the callers need no check.
    return root.find_node([name](const pugi::xml_node& node) {
        return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
    });
}

bool IsCountryCode(std::string_view code) {
    if (code.empty() || code.size() > 8) return false;
    for (char c : code)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

CountryResult Failure(std::string error) { return CountryResult{"", std::move(error)}; }

}  // namespace

std::string GeocodingQuery(float latitude, float longitude) {
    return "latlng=" + FloatText(latitude) + "," + FloatText(longitude) + "&sensor=true";
}

CountryResult ReadGeocodingReply(std::string_view xml) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) return Failure(std::string("not XML: ") + parsed.description());

    const std::string status = FirstElement(document, "status").text().get();
    if (status != "OK") return Failure("status \"" + status + "\"");

    std::optional<std::string> countryCode;
    bool countryFound = false;
    for (const pugi::xml_node& component : FirstElement(document, "result").children()) {
        if (component.type() != pugi::node_element || std::strcmp(component.name(), "address_component") != 0) continue;
        for (const pugi::xml_node& child : component.children()) {
            if (std::strcmp(child.name(), "short_name") == 0) countryCode = child.text().get();
            if (std::strcmp(child.name(), "type") == 0 && std::strcmp(child.text().get(), "country") == 0)
                countryFound = true;
        }
        // Tested after the whole component has been read, because its "type" may come before its
        // "short_name".
        if (countryFound) break;
    }
    if (!countryFound || !countryCode) return Failure("no country in the reply");
    // The error quotes at most 16 characters, however long the refused text is.
    if (!IsCountryCode(*countryCode)) return Failure("bad country code \"" + countryCode->substr(0, 16) + "\"");
    return CountryResult{*countryCode, ""};
}

}  // namespace platform
