/*
 * Turns a "LAT,LNG" text into a position, splitting at the first comma and refusing what does not
 * parse completely.
 */
#include "platform/geo/fixed_location_service.h"

#include <charconv>
#include <cmath>

namespace platform {

std::optional<LatLng> ParseLatLng(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view part, float* value) {
        const char* last = part.data() + part.size();
        auto [end, ec] = std::from_chars(part.data(), last, *value, std::chars_format::fixed);
        // from_chars stops at the first character it cannot use, so "1,2,3" fails here with ",3"
        // unread; it also accepts "inf" and "nan", hence isfinite.
        return !part.empty() && ec == std::errc() && end == last && std::isfinite(*value);
    };
    LatLng position{};
    if (!number(text.substr(0, comma), &position.latitude) || !number(text.substr(comma + 1), &position.longitude))
        return std::nullopt;
    if (std::abs(position.latitude) > 90 || std::abs(position.longitude) > 180) return std::nullopt;
    return position;
}

}  // namespace platform
