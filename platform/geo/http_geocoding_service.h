#pragma once
// The real reverse geocoder: a GET of the service address followed by GeocodingQuery(), through an
// engine WebClient, its XML reply read by ReadGeocodingReply (geocoding_reply.h).
//
// The address is the service's script with its query opener, "http://127.0.0.1:47810/Geocode.php?"
// (the score server answers it). The web client is polled by its owner; Poll() here only reads
// the replies of the requests that have completed, and every request completes on its own.
#include <memory>
#include <string>
#include <vector>

#include "platform/geo/geocoding_service.h"

namespace engine {
class WebClient;
class WebRequest;
}  // namespace engine

namespace platform {

class HttpGeocodingService final : public GeocodingService {
public:
    /// `web` must outlive the service.
    HttpGeocodingService(engine::WebClient& web, std::string address);
    ~HttpGeocodingService() override;

    ReplyPtr<CountryResult> CountryAt(float latitude, float longitude) override;
    void Poll() override;

private:
    struct InFlight {
        std::shared_ptr<engine::WebRequest> request;
        std::shared_ptr<Reply<CountryResult>> reply;
    };
    engine::WebClient& web_;
    std::string address_;
    std::vector<InFlight> inFlight_;
};

}  // namespace platform
