/*
 * Reads a file unchanged through a string stream, handing over the bytes only once reading has
 * succeeded.
 */
#include "engine/core/text_file.h"

#include <fstream>
#include <sstream>

namespace engine {

bool ReadWholeFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = ss.str();
    return true;
}

}  // namespace engine
