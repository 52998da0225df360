#pragma once
// UTF-8 <-> UTF-32 conversion for text that crosses from content and the settings store into layout.
#include <string>
#include <string_view>

namespace engine {

/// Decodes UTF-8. Malformed or overlong sequences, surrogates and values above U+10FFFF each become
/// U+FFFD, so any byte string decodes.
std::u32string DecodeUtf8(std::string_view utf8);
/// Encodes code points as UTF-8; invalid code points (surrogates, above U+10FFFF) become U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
