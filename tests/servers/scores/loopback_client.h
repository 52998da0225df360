#pragma once
// A small blocking HTTP/1.1 client over a loopback socket, for the score server's tests: it sends
// exactly the bytes it is given, so tests can also send what no real client would.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace scores::testing {

struct Reply {
    int status = 0;       ///< 0 when the connection closed without a reply
    std::string headers;  ///< the status line and headers
    std::string body;
};

class LoopbackClient {
public:
    explicit LoopbackClient(std::uint16_t port, int timeoutMs = 5000) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~LoopbackClient() { ::close(fd_); }
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;

    bool Connected() const { return connected_; }

    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    /// Reads one reply (headers and a Content-Length body). status 0 if the server closed first.
    Reply Read() {
        Reply reply;
        std::size_t headerEnd;
        while ((headerEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
            if (!Fill()) return reply;
        }
        reply.headers = buffer_.substr(0, headerEnd);
        buffer_.erase(0, headerEnd + 4);
        reply.status = std::stoi(reply.headers.substr(9, 3));
        std::size_t length = 0;
        const std::string lower = Lower(reply.headers);
        if (const std::size_t at = lower.find("content-length:"); at != std::string::npos) {
            length = std::stoul(lower.substr(at + 15));
        }
        while (buffer_.size() < length) {
            if (!Fill()) break;
        }
        reply.body = buffer_.substr(0, length);
        buffer_.erase(0, length);
        return reply;
    }

    /// True when the server has closed the connection (nothing more to read).
    bool ClosedByServer() {
        char byte;
        return ::recv(fd_, &byte, 1, 0) == 0;
    }

    /// POSTs a form to `path` on this connection and reads the reply.
    Reply Post(std::string_view path, std::string_view form) {
        Send("POST " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
             "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
             std::to_string(form.size()) + "\r\n\r\n" + std::string(form));
        return Read();
    }

    Reply Get(std::string_view target) {
        Send("GET " + std::string(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        return Read();
    }

private:
    static std::string Lower(std::string text) {
        for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        return text;
    }

    bool Fill() {
        char chunk[4096];
        const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
        if (got <= 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    int fd_ = -1;
    bool connected_ = false;
    std::string buffer_;
};

}  // namespace scores::testing
