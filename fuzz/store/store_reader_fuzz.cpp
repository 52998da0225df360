// Fuzz target for the settings store's reader: any bytes must either be refused with a reason or
// load as a store whose file, written again, reads back as the very same file.
//
// A checksum stops nearly every mutation at the header, so an input whose first byte is '#' is
// taken as a body: the target writes the header (entry count, length, checksum) in front of it,
// and the fuzzer reaches the entry lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/crc32.h"
#include "engine/platform/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string withHeader;
    if (!bytes.empty() && bytes[0] == '#') {
        const std::string_view body = bytes.substr(1);
        char crc[9];
        std::snprintf(crc, sizeof crc, "%08x", engine::Crc32(body));
        withHeader = "settings-store 1 " + std::to_string(std::count(body.begin(), body.end(), '\n')) + " " +
                     std::to_string(body.size()) + " " + crc + "\n" + std::string(body);
        bytes = withHeader;
    }
    engine::SettingsStore store;
    if (!engine::SettingsStore::ParseFile(bytes, &store).empty()) return 0;
    const std::string written = store.FileContent();
    engine::SettingsStore reread;
    if (!engine::SettingsStore::ParseFile(written, &reread).empty()) std::abort();  // our own file refused
    if (reread.FileContent() != written || reread.Count() != store.Count()) std::abort();
    return 0;
}
