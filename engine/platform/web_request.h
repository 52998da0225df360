#pragma once
// Non-blocking HTTP for the main thread: a request is started by a WebClient and completes while
// the client's Poll() runs once per frame. Nothing here ever waits for the network.
//
// Every request completes on its own: success, an HTTP error status, a transport error, its
// transport timeout, a reply over the size limit, or the destruction of its client. Callers poll
// IsDone() and never need to cancel.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// The shared state of one request, held as std::shared_ptr<WebRequest> by the caller and by its
/// WebClient until it completes. The results are fixed once IsDone() is true.
class WebRequest {
public:
    /// Finished, successfully or not.
    bool IsDone() const { return done_; }
    /// A transport error, a timeout, a reply over the size limit or an HTTP status >= 400.
    bool IsError() const { return !error_.empty(); }
    /// "" when fine; otherwise a readable reason ("HTTP 404", "timeout after 15 s", ...).
    const std::string& Error() const { return error_; }
    /// The HTTP status of the reply; 0 while pending and when no reply came.
    long Status() const { return status_; }
    /// The reply body as text; also kept for HTTP error statuses; "" after a transport error.
    const std::string& Text() const { return text_; }
    /// The same body as bytes.
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    const std::string& Url() const { return url_; }

private:
    friend class WebClient;
    std::string url_;
    bool done_ = false;
    std::string error_;
    long status_ = 0;
    std::string text_;
    std::vector<uint8_t> bytes_;
};

class WebClient {
public:
    static constexpr float kDefaultTimeoutSeconds = 15.0f;
    static constexpr float kMaxConnectSeconds = 10.0f;
    static constexpr size_t kDefaultMaxReplyBytes = 8u << 20;

    WebClient();
    /// Every request still in flight completes with an error.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    /// POSTs the fields as application/x-www-form-urlencoded, names and values percent-encoded and
    /// in the given order. Only http and https addresses are fetched, redirects included.
    std::shared_ptr<WebRequest> PostForm(const std::string& url,
                                         const std::vector<std::pair<std::string, std::string>>& fields);
    /// GETs `url`; the reply is available both as text and as bytes.
    std::shared_ptr<WebRequest> Get(const std::string& url);

    /// Drives every request a step and completes those that finished. Called once per frame from
    /// the main thread; never waits. A request makes no progress (and its timeout is not noticed)
    /// between polls.
    void Poll();

    /// The transport timeout of requests started after this call, in seconds (> 0; default 15 s).
    /// Connecting alone is also limited to the smaller of this and 10 s.
    void SetTimeoutSeconds(float seconds);
    float TimeoutSeconds() const { return timeoutSeconds_; }
    /// The largest reply body accepted by requests started after this call (default 8 MiB); a
    /// larger one completes with an error.
    void SetMaxReplyBytes(size_t bytes) { maxReplyBytes_ = bytes; }

    /// Requests started and not yet completed.
    size_t InFlight() const;

    /// The game's client, polled by the frame loop.
    static WebClient& Global();
    /// Opens libcurl and the libraries it brings now, on the calling thread (any thread), so that
    /// the first request, made from a frame, finds them loaded. Nothing else is touched.
    static void LoadTransport();

private:
    struct Transfer;
    std::shared_ptr<WebRequest> Start(const std::string& url, const std::string* formBody);
    void Finish(Transfer& transfer, int curlCode);

    /// Opens libcurl and the multi handle on the first call (a client that sends nothing never
    /// opens them); false, logged once, when they cannot be opened.
    bool OpenTransport();

    void* multi_ = nullptr;  // CURLM*, kept opaque so that this header does not pull in curl
    bool transportFailed_ = false;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    float timeoutSeconds_ = kDefaultTimeoutSeconds;
    size_t maxReplyBytes_ = kDefaultMaxReplyBytes;
};

}  // namespace engine
