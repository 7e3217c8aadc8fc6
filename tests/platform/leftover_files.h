// Files a replacement leaves beside its target when its process is killed, named as the
// replacement names them, with the process numbers of an ended and a running process.
#pragma once

#include <csignal>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zvtest {

// "." + target + tag + "-" + process + "-" + count.
inline std::string leftoverName(const std::string& target, const std::string& pid, const char* tag = ".zvtmp",
                                const std::string& count = "0") {
    return "." + target + tag + "-" + pid + "-" + count;
}

// The number of a process that has ended (and been waited for).
inline pid_t endedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// A child process that runs until the object goes.
class RunningChild {
public:
    RunningChild() : pid_(::fork()) {
        if (pid_ == 0)
            for (;;) ::pause();
    }
    ~RunningChild() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;
    pid_t pid() const { return pid_; }

private:
    pid_t pid_;
};

} // namespace zvtest
