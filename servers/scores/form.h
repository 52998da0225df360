#pragma once
// Reading an HTML form (application/x-www-form-urlencoded) and cleaning the texts it carries.
// Everything here takes untrusted bytes: malformed input is refused with a reason, never guessed.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace scores {

/// Fields in the order they came. Names are unique (a repeated name refuses the whole form).
using FormFields = std::vector<std::pair<std::string, std::string>>;

/// At most this many fields in one form, body and query together.
inline constexpr std::size_t kMaxFormFields = 32;

/// Decodes one name or value: "+" is a space, "%XY" a byte. A "%" without two hex digits after
/// it, or a decoded NUL byte, refuses the text. Returns false and leaves `out` unspecified then.
bool PercentDecode(std::string_view text, std::string* out);

/// Splits `text` at "&" and "=" and decodes each part, appending to `fields`. Empty pieces
/// ("a=1&&b=2") are skipped; a piece without "=" is a field with an empty value. Returns "" or
/// the reason of the refusal (bad escape, invalid UTF-8, repeated name, too many fields).
std::string ParseForm(std::string_view text, FormFields* fields);

/// The value of field `name`, or null when the form has none.
const std::string* FindField(const FormFields& fields, std::string_view name);

/// True when `text` is well-formed UTF-8: shortest forms only, no surrogates, at most U+10FFFF.
bool IsValidUtf8(std::string_view text);

/// A stored text (a name or an avatar address) from valid UTF-8: ";" and every control character
/// (line feeds included) removed, surrounding spaces trimmed, then cut after `maxCodePoints`
/// code points. The result is valid UTF-8 and never splits a character.
std::string CleanText(std::string_view utf8, std::size_t maxCodePoints);

}  // namespace scores
