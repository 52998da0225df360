#pragma once
// Built-in settings of the pages: identifiers chosen once for this game.
#include <string_view>

namespace UiSettings {

/// Application id given to the push-notification service at the main page's first tick.
inline constexpr std::string_view pushApplicationId = "trambolt-push";
/// Advert unit of the main page's own interstitial (shown after the ranking button).
inline constexpr std::string_view mainPageAdUnitId = "trambolt-main-interstitial";
/// The privacy-policy page the settings dialog opens in the system browser.
inline constexpr std::string_view privacyPolicyUrl = "https://trambolt.example/privacy";

}  // namespace UiSettings
