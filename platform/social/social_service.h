#pragma once
// The social network: log-in, the player's id, graph calls (profile, picture, scores, photo
// upload), link and feed shares and invitations to friends.
//
// Implementations: OfflineSocialService (initialised, never logged in, every request fails) and
// FakeSocialService (tests script log-ins, replies and results).
//
// Main thread only. Every request answers with a reply (platform/common/reply.h): `error` is ""
// when it succeeded; a share or a log-in the player cancelled is an error too.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/reply.h"

namespace platform {

struct SocialResult {
    std::string error;             ///< "" when it succeeded
    std::string text;              ///< the raw reply (JSON for graph calls and invitations)
    std::vector<uint8_t> picture;  ///< the encoded picture of a graph picture call
};

enum class GraphMethod { get, post };

/// A form field of a graph post: a text, or bytes uploaded as the file `fileName`.
struct GraphField {
    std::string name;
    std::string text;
    std::vector<uint8_t> bytes;
    std::string fileName;
    bool operator==(const GraphField&) const = default;
};

struct GraphCall {
    std::string path;  ///< after the graph base address, e.g. "/me?fields=first_name"
    GraphMethod method = GraphMethod::get;
    std::vector<GraphField> form;
    bool operator==(const GraphCall&) const = default;
};

struct LinkShare {
    std::string contentAddress, title, description, pictureAddress;
    bool operator==(const LinkShare&) const = default;
};

struct FeedShare {
    std::string to, link, linkName, caption, description, picture, mediaSource;
    bool operator==(const FeedShare&) const = default;
};

struct AppRequest {
    std::string message;
    std::vector<std::string> recipients, filters, excludedIds;
    int maxRecipients = 0;  ///< 0: no limit
    std::string data, title;
    bool operator==(const AppRequest&) const = default;
};

class SocialService {
public:
    virtual ~SocialService() = default;

    /// Answers once the service is ready.
    virtual ReplyPtr<SocialResult> Initialise() = 0;
    virtual bool IsInitialised() const = 0;
    /// Reports that the game came to the front (at start and on resume).
    virtual void ActivateApp() = 0;

    virtual bool IsLoggedIn() const = 0;
    /// The logged-in player's id; "" when not logged in.
    virtual std::string UserId() const = 0;
    virtual ReplyPtr<SocialResult> LogInForRead(const std::vector<std::string>& permissions) = 0;
    virtual ReplyPtr<SocialResult> LogInForPublish(const std::vector<std::string>& permissions) = 0;

    virtual ReplyPtr<SocialResult> Graph(const GraphCall& call) = 0;
    virtual ReplyPtr<SocialResult> ShareLink(const LinkShare& share) = 0;
    virtual ReplyPtr<SocialResult> ShareFeed(const FeedShare& share) = 0;
    /// Invites friends; a successful reply's text holds the invited ids ("to").
    virtual ReplyPtr<SocialResult> SendAppRequest(const AppRequest& request) = 0;

    /// Completes the replies whose answers came.
    virtual void Poll() = 0;
};

}  // namespace platform
