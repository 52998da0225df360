/*
 * Runs HTTP GET and form POST requests on libcurl's multi interface without blocking the caller.
 * Start builds a Transfer that ties one curl easy handle to the WebRequest the caller holds, and
 * adds it to the multi handle, which OpenTransport creates at the first request. Poll then moves
 * the transfers forward and passes the ended ones to Finish, which fills in the request and
 * destroys the transfer. Failures reach the caller as a request that is done and has an error
 * text, not as a null pointer.
 */
#include "engine/platform/web_request.h"

#include "engine/core/check.h"


#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/platform/curl_library.h"

namespace engine {

// What curl needs for one request while it runs. It lives on the heap because curl keeps raw
// pointers to it, its error buffer and its form body, so its address must not change when
// transfers_ grows.
struct WebClient::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<WebRequest> request;
    std::string formBody;
    std::string body;
    size_t maxReplyBytes = 0;
    float timeoutSeconds = 0;
    float connectSeconds = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

// libcurl is open whenever a request or a handle exists: the client opens it for its first request.
const CurlLibrary& Curl() { return *LoadCurl(); }

std::string Seconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(seconds));
    return text;
}

// Curl reads a timeout of 0 as "not set", which would lift our limit, so the result is at least 1:
// 0.0004 s rounds to 0 and becomes 1 ms.
long Millis(float seconds) { return std::max(1L, std::lround(static_cast<double>(seconds) * 1000.0)); }

// The fields ("a b", "1&2") and ("c", "") become a%20b=1%262&c=, so a separator inside a value is
// not taken for one between fields.
std::string FormEncode(CURL* easy, const std::vector<std::pair<std::string, std::string>>& fields) {
    auto escape = [easy](const std::string& text) {
        char* escaped = Curl().curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
        std::string out = escaped ? escaped : "";
        Curl().curl_free(escaped);
        return out;
    };
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += escape(name);
        body += '=';
        body += escape(value);
    }
    return body;
}

}  // namespace

WebClient::WebClient() = default;

bool WebClient::OpenTransport() {
    // A failure is remembered, so later requests fail at once without loading or logging again.
    if (multi_ || transportFailed_) return multi_ != nullptr;
    std::string error;
    const CurlLibrary* curl = LoadCurl(&error);
    multi_ = curl ? curl->curl_multi_init() : nullptr;
    if (!multi_) {
        transportFailed_ = true;
        Log::Error("web client: " + (curl ? std::string("curl_multi_init failed") : error) + "; every request will fail");
    }
    return multi_ != nullptr;
}

WebClient::~WebClient() {
    // Each easy handle leaves the multi handle before either is cleaned up, the order libcurl asks
    // for. A caller may still hold the request, so it is completed here and a loop polling
    // IsDone() can end.
    for (auto& transfer : transfers_) {
        Curl().curl_multi_remove_handle(Multi(multi_), transfer->easy);
        Curl().curl_easy_cleanup(transfer->easy);
        WebRequest& request = *transfer->request;
        request.done_ = true;
        request.error_ = "cancelled: the web client was destroyed";
        request.text_.clear();
        request.bytes_.clear();
    }
    transfers_.clear();
    if (multi_) Curl().curl_multi_cleanup(Multi(multi_));
}

std::shared_ptr<WebRequest> WebClient::PostForm(const std::string& url,
                                                const std::vector<std::pair<std::string, std::string>>& fields) {
    CURL* scratch = OpenTransport() ? Curl().curl_easy_init() : nullptr;
    std::string body = scratch ? FormEncode(scratch, fields) : "";
    if (scratch) Curl().curl_easy_cleanup(scratch);
    return Start(url, &body);
}

std::shared_ptr<WebRequest> WebClient::Get(const std::string& url) { return Start(url, nullptr); }

std::shared_ptr<WebRequest> WebClient::Start(const std::string& url, const std::string* formBody) {
    auto request = std::make_shared<WebRequest>();
    request->url_ = url;

    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->maxReplyBytes = maxReplyBytes_;
    transfer->timeoutSeconds = timeoutSeconds_;
    transfer->connectSeconds = std::min(timeoutSeconds_, kMaxConnectSeconds);
    transfer->easy = OpenTransport() ? Curl().curl_easy_init() : nullptr;
    CURL* easy = transfer->easy;
    if (!easy) {
        request->done_ = true;
        request->error_ = "transport error: cannot create a request";
        return request;
    }

    Curl().curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Poll reads this pointer back to get from a finished easy handle to its Transfer.
    Curl().curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    Curl().curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    // No signals: the resolver's timeouts must not use SIGALRM in a process that is not curl's.
    Curl().curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    Curl().curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl().curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Curl().curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    Curl().curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    Curl().curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(transfer->timeoutSeconds));
    Curl().curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(transfer->connectSeconds));
    // Refuses a reply whose announced length is over the limit; onData also catches replies that
    // announce none.
    Curl().curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxReplyBytes));
    curl_write_callback onData = [](char* data, size_t size, size_t count, void* user) -> size_t {
        auto* t = static_cast<Transfer*>(user);
        size_t bytes = size * count;
        // With a limit of 10 and 8 bytes held, a block of 2 still fits and a block of 3 stops the
        // transfer.
        if (t->body.size() + bytes > t->maxReplyBytes) {
            t->tooLarge = true;
            return 0;  // a short count makes curl stop the transfer with CURLE_WRITE_ERROR
        }
        t->body.append(data, bytes);
        return bytes;
    };
    Curl().curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onData);
    Curl().curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    if (formBody) {
        transfer->formBody = *formBody;
        Curl().curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // Curl does not copy this text, so it gets the Transfer's own copy, which lasts as long as
        // the easy handle.
        Curl().curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->formBody.c_str());
        Curl().curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->formBody.size()));
    }

    if (Curl().curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        Curl().curl_easy_cleanup(easy);
        request->done_ = true;
        request->error_ = "transport error: cannot start the request";
        return request;
    }
    transfers_.push_back(std::move(transfer));
    return request;
}

void WebClient::Poll() {
    if (!multi_ || transfers_.empty()) return;
    int running = 0;
    Curl().curl_multi_perform(Multi(multi_), &running);
    int queued = 0;
    while (CURLMsg* message = Curl().curl_multi_info_read(Multi(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        Curl().curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
        // Finish cleans up the handle this message belongs to, after which the message must not be
        // read; the result code is passed by value.
        if (transfer) Finish(*transfer, message->data.result);
    }
}

void WebClient::Finish(Transfer& transfer, int curlCode) {
    WebRequest& request = *transfer.request;
    auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    Curl().curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    request.status_ = status;

    // A status of 400 or more still arrives as CURLE_OK, so the body is kept and the error comes
    // from the status.
    if (code == CURLE_OK) {
        request.text_ = std::move(transfer.body);
        request.bytes_.assign(request.text_.begin(), request.text_.end());
        if (status >= 400) request.error_ = "HTTP " + std::to_string(status);
    } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        request.error_ = "reply larger than " + std::to_string(transfer.maxReplyBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        double connectTime = 0;
        Curl().curl_easy_getinfo(transfer.easy, CURLINFO_CONNECT_TIME, &connectTime);
        // A connect time of 0 means no connection was made, so the connect limit is reported: with
        // the defaults, 10 s instead of 15 s.
        request.error_ = connectTime > 0 ? "timeout after " + Seconds(transfer.timeoutSeconds)
                                         : "timeout after " + Seconds(transfer.connectSeconds) + " while connecting";
    } else {
        request.error_ = std::string("transport error: ") +
                         (transfer.errorBuffer[0] ? transfer.errorBuffer : Curl().curl_easy_strerror(code));
    }
    request.done_ = true;

    Curl().curl_multi_remove_handle(Multi(multi_), transfer.easy);
    Curl().curl_easy_cleanup(transfer.easy);
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& t) { return t.get() == &transfer; });
    // Destroys the Transfer, so neither transfer nor request may be used after this; the
    // WebRequest lives on if the caller still holds it.
    if (it != transfers_.end()) transfers_.erase(it);
}

void WebClient::SetTimeoutSeconds(float seconds) {
    timeoutSeconds_ = Check(seconds > 0, "a web timeout must be positive") ? seconds : kDefaultTimeoutSeconds;
}

size_t WebClient::InFlight() const { return transfers_.size(); }

WebClient& WebClient::Global() {
    static WebClient client;
    return client;
}

// The result is ignored here; OpenTransport calls LoadCurl again and logs a failure.
void WebClient::LoadTransport() { LoadCurl(); }

}  // namespace engine
