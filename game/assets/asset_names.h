#pragma once
// The names under which the game registers its drawn sprites and loaded fonts, and the orders in
// which the loading scene's resource lists hold them. Content refers to the assets by these names
// (content/sprites/README.md lists every sprite).
#include <array>
#include <string>
#include <string_view>
#include <vector>


/// The item kinds (game/state/game_types.h).
enum class TypeItems : int;

namespace AssetNames {

/// Short codes of the eleven languages, in the text table's column order.
inline constexpr std::array<std::string_view, 11> kLanguageCodes = {"EN", "RU", "FR", "DE", "ES", "PT",
                                                                    "SA", "JP", "KR", "CN", "VN"};

/// "Item" followed by the item kind's name with a capital first letter: "ItemCoin", "ItemXpoint",
/// "ItemStartTunner".
std::string ItemIcon(TypeItems item);
/// "Flag" followed by the language's code ("FlagEN"); "" for an index outside 0..10.
std::string Flag(int language);
/// The language's caption font ("EN-A") and body-text font ("EN-B"); "" for an index outside 0..10.
std::string FontA(int language);
std::string FontB(int language);
/// The font of labels that name no language: every script, in a plain face.
inline constexpr std::string_view kDefaultFont = "Default";

/// The timed items' icons by timer icon index (listIconItem): hoverboard, jumping shoes, magnet,
/// jetpack, score multiplier, hoverbike.
std::vector<std::string> ItemTimerIcons();
/// The reward icons by reward kind (listIconBonus): coins, keys, hoverboards, head starts, score boosters.
std::vector<std::string> BonusIcons();
/// The flags in language order (listIconLang).
std::vector<std::string> FlagIcons();

/// The in-run buttons' icons and the empty avatar.
inline constexpr std::string_view kIconHeadStart = "IconHeadStart";
inline constexpr std::string_view kIconScoreBooster = "IconScoreBooster";
inline constexpr std::string_view kAvatarNull = "AvatarNull";
/// A small opaque white sprite (flat panels and bars tinted by their image's colour), and a rounded,
/// near-white panel for dialogs.
inline constexpr std::string_view kWhite = "White";
inline constexpr std::string_view kPanel = "Panel";

}  // namespace AssetNames
