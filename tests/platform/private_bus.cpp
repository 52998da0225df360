/*
 * Runs a dbus-daemon as a child process in a temporary folder of its own and takes the bus address
 * from the line the daemon prints into a pipe. If a step fails, the constructor gives up and
 * address_ stays empty. The destructor ends the child, waits for it and then deletes the folder.
 */
#include "tests/platform/private_bus.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

extern char** environ;

namespace test {
namespace {

// Anyone on the bus may own any name and call anything: the bus is the test's alone.
constexpr const char* kConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=@FOLDER@</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// The first line the daemon prints, waiting at most 10 s for it.
std::string ReadLine(int fd) {
    std::string line;
    pollfd p{fd, POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

}  // namespace

PrivateBus::PrivateBus() {
    char folder[] = "/tmp/trambolt-bus-XXXXXX";
    if (!mkdtemp(folder)) return;
    folder_ = folder;
    std::string config = kConfig;
    // 8 is the length of the "@FOLDER@" placeholder.
    config.replace(config.find("@FOLDER@"), 8, folder_);
    const std::string configPath = folder_ + "/bus.conf";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the daemon reads it.
    std::ofstream(configPath) << config;

    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string configArg = "--config-file=" + configPath;
    char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>(configArg.c_str()),
                    const_cast<char*>("--nofork"), const_cast<char*>("--print-address=1"), nullptr};
    if (posix_spawnp(&daemon_, "dbus-daemon", &actions, nullptr, argv, environ) != 0) daemon_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, a daemon that exits without printing gives end of file,
    // and ReadLine returns at once with an empty line.
    close(out[1]);
    if (daemon_ > 0) address_ = ReadLine(out[0]);
    close(out[0]);
}

PrivateBus::~PrivateBus() {
    if (daemon_ > 0) {
        kill(daemon_, SIGTERM);
        // Reaps the child, so no zombie remains and the daemon is gone before its folder is
        // removed.
        waitpid(daemon_, nullptr, 0);
    }
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

}  // namespace test
