#pragma once
// CRC-32 (the zlib / PNG polynomial, reflected 0xEDB88320). Used to detect damaged files.
#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

/// CRC of `bytes`, continuing from `crc` (pass the previous result to checksum data in pieces;
/// 0 to start). Crc32("123456789") is 0xCBF43926.
uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);
uint32_t Crc32(std::string_view text, uint32_t crc = 0);

}  // namespace engine
