/*
 * Pairs each web request with the reply its caller holds. CountryAt starts the request and stores
 * the pair; Poll completes the replies whose requests are done and drops those pairs.
 */
#include "platform/geo/http_geocoding_service.h"

#include "engine/core/log.h"
#include "engine/platform/web_request.h"
#include "platform/geo/geocoding_reply.h"

namespace platform {

HttpGeocodingService::HttpGeocodingService(engine::WebClient& web, std::string address)
    : web_(web), address_(std::move(address)) {}

HttpGeocodingService::~HttpGeocodingService() = default;

ReplyPtr<CountryResult> HttpGeocodingService::CountryAt(float latitude, float longitude) {
    const std::string url = address_ + GeocodingQuery(latitude, longitude);
    engine::Log::Info("geocoding: " + url);
    auto reply = PendingReply<CountryResult>();
    // The list shares ownership of the reply, so Poll can still complete it after the caller has
    // let go.
    inFlight_.push_back({web_.Get(url), reply});
    return reply;
}

void HttpGeocodingService::Poll() {
    // Completing a reply runs no caller code, so the list cannot change while it is walked.
    std::erase_if(inFlight_, [](InFlight& flight) {
        if (!flight.request->IsDone()) return false;
        // A failed request passes its own error on; a completed one can still yield an error from
        // the reader.
        flight.reply->Complete(flight.request->IsError() ? CountryResult{"", flight.request->Error()}
                                                         : ReadGeocodingReply(flight.request->Text()));
        return true;
    });
}

}  // namespace platform
