/*
 * Finds the country at a position by testing it against border rings. The constructor derives each
 * ring's country, bounding box and grid cells from the included table; CountryAt() then picks one
 * cell and counts crossings for the rings listed there. Both sides use Row() and Column(), so a
 * point and the rings around it always meet in the same cell.
 */
#include "servers/scores/country_borders.h"

#include <algorithm>
#include <cmath>

namespace scores {
namespace {

struct BorderCountry {
    const char* code;
    const char* name;
    int firstRing;
    int ringCount;
};

struct BorderRing {
    int firstPoint;
    int pointCount;
};

#include "servers/scores/country_borders_data.inc"

constexpr int kCellDegrees = 5;
constexpr int kColumns = 360 / kCellDegrees;
constexpr int kRows = 180 / kCellDegrees;
constexpr int kCellUnits = kCellDegrees * 100;  // points are in hundredths of a degree

// Longitude 2.35 is x = 235, and (235 + 18000) / 500 = 36.47 gives column 36. The clamp matters at
// the far edge: x = 18000 gives 72, which is brought back to the last column, 71.
int Column(double x) { return std::clamp(static_cast<int>(std::floor((x + 18000) / kCellUnits)), 0, kColumns - 1); }
int Row(double y) { return std::clamp(static_cast<int>(std::floor((y + 9000) / kCellUnits)), 0, kRows - 1); }

/// Even-odd crossing test of the point against one closed ring (its last point joins its first).
bool Crosses(const BorderRing& ring, double x, double y) {
    const std::int16_t* points = kBorderPoints + 2 * ring.firstPoint;
    bool inside = false;
    for (int i = 0, j = ring.pointCount - 1; i < ring.pointCount; j = i++) {
        const double xi = points[2 * i], yi = points[2 * i + 1];
        const double xj = points[2 * j], yj = points[2 * j + 1];
        // The first test holds only when the edge's ends lie on different sides of y, so a
        // horizontal edge never reaches the division. Counting an end at exactly y as not above
        // makes a corner shared by two edges count once. For the edge (0,0)-(100,100) and the
        // point (20,50), the edge is met at x = 50; 20 is less, so `inside` flips.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

}  // namespace

const CountryBorders& CountryBorders::World() {
    // Built at the first call; the language makes this initialisation safe when several threads
    // arrive together.
    static const CountryBorders world;
    return world;
}

CountryBorders::CountryBorders() : cells_(static_cast<std::size_t>(kColumns * kRows)) {
    const int ringCount = static_cast<int>(std::size(kBorderRings));
    ringBoxes_.resize(static_cast<std::size_t>(ringCount));
    ringCountry_.resize(static_cast<std::size_t>(ringCount));
    for (std::size_t c = 0; c < std::size(kBorderCountries); ++c) {
        const BorderCountry& country = kBorderCountries[c];
        // Relies on each country's rings being consecutive in the table.
        for (int r = country.firstRing; r < country.firstRing + country.ringCount; ++r)
            ringCountry_[static_cast<std::size_t>(r)] = static_cast<std::uint16_t>(c);
    }
    for (int r = 0; r < ringCount; ++r) {
        const BorderRing& ring = kBorderRings[r];
        // Starts inverted, so the first point sets all four sides.
        Box box{INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN};
        for (int p = ring.firstPoint; p < ring.firstPoint + ring.pointCount; ++p) {
            const std::int16_t x = kBorderPoints[2 * p], y = kBorderPoints[2 * p + 1];
            box = {std::min(box.minX, x), std::min(box.minY, y), std::max(box.maxX, x), std::max(box.maxY, y)};
        }
        ringBoxes_[static_cast<std::size_t>(r)] = box;
        // Going by the box rather than the outline also lists a ring in cells that lie wholly
        // inside it, where it has no points. Rings are added in rising index, which gives the cell
        // order CountryAt() relies on.
        for (int row = Row(box.minY); row <= Row(box.maxY); ++row)
            for (int column = Column(box.minX); column <= Column(box.maxX); ++column)
                cells_[static_cast<std::size_t>(row * kColumns + column)].push_back(static_cast<std::uint16_t>(r));
    }
}

std::size_t CountryBorders::CountryCount() const { return std::size(kBorderCountries); }

std::optional<CountryFound> CountryBorders::CountryAt(double latitude, double longitude) const {
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::abs(latitude) > 90 || std::abs(longitude) > 180)
        return std::nullopt;
    const double x = longitude * 100, y = latitude * 100;
    // A cell's rings are in table order, so the rings of one country come together: the crossings
    // of all of them decide (a hole is a ring of its own).
    const std::vector<std::uint16_t>& cell = cells_[static_cast<std::size_t>(Row(y) * kColumns + Column(x))];
    for (std::size_t i = 0; i < cell.size();) {
        // Each pass of the outer loop consumes one country's run of rings; the inner loop moves
        // `i` on.
        const std::uint16_t country = ringCountry_[cell[i]];
        bool inside = false;
        for (; i < cell.size() && ringCountry_[cell[i]] == country; ++i) {
            const Box& box = ringBoxes_[cell[i]];
            if (x < box.minX || x > box.maxX || y < box.minY || y > box.maxY) continue;
            // Parity across rings: a point in a hole flips once for the outer ring and once for
            // the hole, and ends outside.
            if (Crosses(kBorderRings[cell[i]], x, y)) inside = !inside;
        }
        if (inside) return CountryFound{kBorderCountries[country].code, kBorderCountries[country].name};
    }
    return std::nullopt;
}

}  // namespace scores
