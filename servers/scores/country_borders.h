#pragma once
// Which country a position lies in, from a compact table of the world's land borders
// (country_borders_data.inc, made by tools/country_borders from Natural Earth's 1:50m countries).
// Borders are simplified to about 6 km and points kept to hundredths of a degree, so a position
// within a few kilometres of a border or a coast may be given to the neighbour or to the sea.
//
// The table is read once into a grid of 5-degree cells, each listing the border rings whose
// bounding box meets it; a lookup tests only the rings of its cell. Immutable after construction,
// so one instance serves every thread.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace scores {

struct CountryFound {
    std::string_view code;  ///< ISO 3166-1 alpha-2 ("FR"); "XK" for Kosovo
    std::string_view name;  ///< the English name, UTF-8 ("France", "Côte d'Ivoire")
};

class CountryBorders {
public:
    /// The shared table of the world's countries.
    static const CountryBorders& World();

    /// The country at (`latitude`, `longitude`) in degrees; none at sea, out of range or not finite.
    std::optional<CountryFound> CountryAt(double latitude, double longitude) const;

    /// Countries in the table.
    std::size_t CountryCount() const;

private:
    CountryBorders();

    struct Box {
        std::int16_t minX, minY, maxX, maxY;
    };
    std::vector<Box> ringBoxes_;
    std::vector<std::uint16_t> ringCountry_;
    std::vector<std::vector<std::uint16_t>> cells_;  // ring indices, row-major from (-180, -90)
};

}  // namespace scores
