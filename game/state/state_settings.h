#pragma once
// Built-in settings of the game state: values chosen once for this game rather than by the player.
// Each is used only as the starting value of a store field or of the cipher.
#include <string_view>

namespace StateSettings {

/// Cipher key of the saved data until the device key is known (SaveLoadData::khoaBiMat). Six
/// characters of the cipher alphabet; LoadDataSave replaces it with the device's own key at start.
inline constexpr std::string_view defaultCipherKey = "Tb4rQ9";

/// Base address of the score server (ends in "/"); the request paths are appended to it.
inline constexpr std::string_view scoreServerBase = "http://127.0.0.1:47810/";
/// The reverse geocoder's script on the score server, with its query opener: the geocoding address
/// is the score server's base address followed by this (the position's query is appended to it).
inline constexpr std::string_view geocodingScript = "Geocode.php?";
/// Base address of the server that redirects to the game's store page (ends in "/").
inline constexpr std::string_view redirectServerBase = "http://127.0.0.1:47810/";
/// Picture attached to shared links.
inline constexpr std::string_view gameIconAddress = "http://127.0.0.1:47810/icon.png";

}  // namespace StateSettings
