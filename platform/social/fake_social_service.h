#pragma once
// A social network a test scripts: it sets the log-in state and the player's id, and scripts or
// completes the answers of each kind of request (see ScriptedCalls), which also record the calls.
// Initialise answers success at once unless the test scripts otherwise.
#include <string>
#include <vector>

#include "platform/common/scripted_calls.h"
#include "platform/social/social_service.h"

namespace platform {

class FakeSocialService final : public SocialService {
public:
    FakeSocialService() { initialises.SetDefault(SocialResult{}); }

    ReplyPtr<SocialResult> Initialise() override { return initialises.Answer(0); }
    bool IsInitialised() const override { return initialised; }
    void ActivateApp() override { ++activations; }
    bool IsLoggedIn() const override { return loggedIn; }
    std::string UserId() const override { return loggedIn ? userId : ""; }
    ReplyPtr<SocialResult> LogInForRead(const std::vector<std::string>& permissions) override {
        return readLogIns.Answer(permissions);
    }
    ReplyPtr<SocialResult> LogInForPublish(const std::vector<std::string>& permissions) override {
        return publishLogIns.Answer(permissions);
    }
    ReplyPtr<SocialResult> Graph(const GraphCall& call) override { return graphCalls.Answer(call); }
    ReplyPtr<SocialResult> ShareLink(const LinkShare& share) override { return linkShares.Answer(share); }
    ReplyPtr<SocialResult> ShareFeed(const FeedShare& share) override { return feedShares.Answer(share); }
    ReplyPtr<SocialResult> SendAppRequest(const AppRequest& request) override { return appRequests.Answer(request); }
    void Poll() override {}

    bool initialised = true;
    bool loggedIn = false;
    std::string userId;  ///< read only while loggedIn
    int activations = 0;

    ScriptedCalls<int, SocialResult> initialises;
    ScriptedCalls<std::vector<std::string>, SocialResult> readLogIns, publishLogIns;
    ScriptedCalls<GraphCall, SocialResult> graphCalls;
    ScriptedCalls<LinkShare, SocialResult> linkShares;
    ScriptedCalls<FeedShare, SocialResult> feedShares;
    ScriptedCalls<AppRequest, SocialResult> appRequests;
};

}  // namespace platform
