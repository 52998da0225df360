#pragma once
// Where the main page reaches the outside world's services: the social network, adverts, push
// notifications and the gameplay recorder. An empty hook skips its step (or gives the neutral answer
// written beside it).
//
// Main thread only. PageMainGame::hooks is the one instance.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Object;
class Image;
}  // namespace engine

struct MainPageHooks {
    // ---- Social network ----
    /// CheckReceivedFB: the share reward hero is already owned. Empty: false.
    std::function<bool()> checkReceivedFB;
    /// ClickShareFB: shares the game at once.
    std::function<void()> clickShareFB;
    /// Sends an invitation request with that message and title to at most `maxRecipients` friends.
    std::function<void(const std::string& message, const std::string& title, int maxRecipients)> inviteFriends;

    // ---- Adverts ----
    /// The ads controller loads its interstitial without showing it (only when the controller exists).
    std::function<void()> loadControllerInterstitial;
    /// A new interstitial of the page's own, with that advert unit id, asked to load.
    std::function<void(const std::string& adUnitId)> requestInterstitial;
    /// Shows the page's interstitial when it has loaded; nothing otherwise.
    std::function<void()> showInterstitial;

    // ---- Push notifications ----
    /// Sets the push service up: application id, the handler of opened notifications, and whether
    /// notifications that arrive while the game is in front are shown as system notifications.
    std::function<void(const std::string& applicationId, std::function<void(const std::string& result)> onOpened,
                       bool showInFront)>
        setupPush;

    // ---- Gameplay recorder ----
    /// SetStatusButShareVideo: the look of a share-video button.
    std::function<void(engine::Object& button)> setStatusButShareVideo;
    /// Start, pause, resume, stop and share a recording: each returns whether it succeeded. Empty: false.
    std::function<bool()> recorderStart;
    std::function<bool()> recorderPause;
    std::function<bool()> recorderResume;
    std::function<bool()> recorderStop;
    std::function<bool()> recorderShare;
    /// Whether the device can record. Empty: false.
    std::function<bool()> recorderSupported;
};
