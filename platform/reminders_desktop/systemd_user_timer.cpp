/*
 * Sets and removes desktop reminders by running systemd-run and systctl's companion tool systemctl
 * as child processes, each waited for before the next starts. Start and Stop are linked only by
 * the unit name made from the prefix and the id: nothing here remembers which timers exist, so
 * Stop also reaches a timer that an earlier launch set. Both block their caller until the programs
 * exit.
 */
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "platform/reminders_desktop/reminder_timer.h"

extern char** environ;

namespace platform {

namespace {

// Runs a program (found on PATH) with its output dropped and waits for it; its exit status, or -1
// when it could not run.
int Run(const std::vector<std::string>& args) {
    // The pointers borrow the strings in `args`, which therefore have to stay alive and unchanged
    // until the spawn; the null at the end is how the new program finds the end of its arguments.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // A failed spawn leaves no child, so there is nothing to wait for.
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A child ended by a signal has no exit status and counts as not run.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whole seconds, rounded up and at least one: 90.2 gives "91s", while 0 or a negative delay gives
// "1s".
std::string Seconds(float s) { return std::to_string(static_cast<long long>(std::max(1.0f, std::ceil(s)))) + "s"; }

class SystemdUserTimer final : public ReminderTimer {
public:
    SystemdUserTimer(std::string prefix, std::string name) : prefix_(std::move(prefix)), name_(std::move(name)) {}

    bool Start(const Reminder& r) override {
        // The unit name is the same for each reminder with this id, and systemd-run refuses a name
        // still in use, so the old timer goes first.
        Stop(r.id);
        std::vector<std::string> args = {"systemd-run", "--user", "--quiet", "--collect", "--unit=" + Unit(r.id),
                                         "--on-active=" + Seconds(r.delaySeconds)};
        // Without this option the timer fires once; a period of zero or less means no repeat.
        if (r.periodSeconds > 0) args.push_back("--on-unit-active=" + Seconds(r.periodSeconds));
        // By default systemd may let a timer fire up to a minute late. The "--" ends systemd-run's
        // own options, so what follows is the command it runs.
        args.insert(args.end(), {"--timer-property=AccuracySec=1s", "--", "notify-send", "--app-name=" + name_,
                                 "--icon=" + r.smallIcon, r.title, r.message});
        const int status = Run(args);
        if (status != 0) engine::Log::Info("no systemd user timer for the reminder: it shows at the next launch when due");
        return status == 0;
    }

    void Stop(int id) override {
        // Both exit statuses are ignored, since having nothing to stop or reset is the usual case
        // when Start calls this.
        Run({"systemctl", "--user", "stop", Unit(id) + ".timer"});
        Run({"systemctl", "--user", "reset-failed", Unit(id) + ".service"});
    }

private:
    std::string Unit(int id) const { return prefix_ + "-" + std::to_string(id); }
    std::string prefix_, name_;
};

}  // namespace

std::unique_ptr<ReminderTimer> MakeSystemdUserTimer(const std::string& unitPrefix, const std::string& applicationName) {
    return std::make_unique<SystemdUserTimer>(unitPrefix, applicationName);
}

}  // namespace platform
