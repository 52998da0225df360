/*
 * Answers without any network: each request returns a reply that is already complete, so no caller
 * depends on Poll() to get its answer.
 */
#include "platform/social/offline_social_service.h"

namespace platform {
namespace {
// A new reply for each call, with the error set and both text and picture empty.
ReplyPtr<SocialResult> Offline() { return CompletedReply(SocialResult{"social offline", "", {}}); }
}  // namespace

// A default result has an empty error, which means success.
ReplyPtr<SocialResult> OfflineSocialService::Initialise() { return CompletedReply(SocialResult{}); }
ReplyPtr<SocialResult> OfflineSocialService::LogInForRead(const std::vector<std::string>&) { return Offline(); }
ReplyPtr<SocialResult> OfflineSocialService::LogInForPublish(const std::vector<std::string>&) { return Offline(); }
ReplyPtr<SocialResult> OfflineSocialService::Graph(const GraphCall&) { return Offline(); }
ReplyPtr<SocialResult> OfflineSocialService::ShareLink(const LinkShare&) { return Offline(); }
ReplyPtr<SocialResult> OfflineSocialService::ShareFeed(const FeedShare&) { return Offline(); }
ReplyPtr<SocialResult> OfflineSocialService::SendAppRequest(const AppRequest&) { return Offline(); }

}  // namespace platform
