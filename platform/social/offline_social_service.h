#pragma once
// No social network: initialised at once, never logged in; every log-in, graph call, share and
// invitation fails at once with the error "social offline" (so a share's handler still runs).
#include "platform/social/social_service.h"

namespace platform {

class OfflineSocialService final : public SocialService {
public:
    ReplyPtr<SocialResult> Initialise() override;
    bool IsInitialised() const override { return true; }
    void ActivateApp() override {}
    bool IsLoggedIn() const override { return false; }
    std::string UserId() const override { return ""; }
    ReplyPtr<SocialResult> LogInForRead(const std::vector<std::string>& permissions) override;
    ReplyPtr<SocialResult> LogInForPublish(const std::vector<std::string>& permissions) override;
    ReplyPtr<SocialResult> Graph(const GraphCall& call) override;
    ReplyPtr<SocialResult> ShareLink(const LinkShare& share) override;
    ReplyPtr<SocialResult> ShareFeed(const FeedShare& share) override;
    ReplyPtr<SocialResult> SendAppRequest(const AppRequest& request) override;
    void Poll() override {}
};

}  // namespace platform
