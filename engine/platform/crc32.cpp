/*
 * Computes the checksum a byte at a time through a 256-entry table that is built on the first
 * call.
 */
#include "engine/platform/crc32.h"

#include <array>

namespace engine {

namespace {
std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc) {
    static const std::array<uint32_t, 256> table = MakeTable();
    // Inverting on entry undoes the inversion of the previous result, so pieces chain; a `crc` of
    // 0 becomes all ones, the usual start.
    crc = ~crc;
    for (uint8_t b : bytes) crc = table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

uint32_t Crc32(std::string_view text, uint32_t crc) {
    return Crc32(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), crc);
}

}  // namespace engine
