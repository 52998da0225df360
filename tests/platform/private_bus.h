#pragma once
// A private D-Bus message bus for a test: a dbus-daemon of its own, started with posix_spawn and
// stopped by the destructor. Unlike GTestDBus it forks no watcher copy of the test process (such a
// copy runs the sanitizers' exit-time leak check in a child of a threaded process, and can hang
// there on a lock another thread held at the fork, keeping the test's output open).
#include <sys/types.h>

#include <string>

namespace test {

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    /// The bus address ("unix:path=..."), "" when no bus could be started.
    const std::string& Address() const { return address_; }

private:
    std::string folder_;
    std::string address_;
    pid_t daemon_ = -1;
};

}  // namespace test
