// Test helper: a child process with user and mount namespaces of its own, where it may mount
// file systems as root whoever runs the test.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

namespace testns {

inline bool write_text(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return ok;
}

struct Outcome {
    bool ran = false; // false: the system granted no namespaces, for the reason in text
    std::string text; // what body returned ("" for success), or how the child died
};

// Runs body in the child; it answers "" for success or what went wrong.
inline Outcome in_namespaces(const std::function<std::string()>& body) {
    int pipefd[2];
    if (::pipe2(pipefd, O_CLOEXEC) != 0) return {true, std::string("pipe: ") + std::strerror(errno)};
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipefd[0]);
        std::string result;
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            result = std::string("Sunshare: ") +
                     std::strerror(errno); // EINVAL: threads (the thread sanitizer has one)
        } else if (!write_text("/proc/self/setgroups", "deny") ||
                   !write_text("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                   !write_text("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1") ||
                   ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            result = std::string("Sid maps or mount: ") + std::strerror(errno);
        } else {
            result = "R" + body();
        }
        (void)!::write(pipefd[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(pipefd[1]);
    std::string result;
    char buf[512];
    ssize_t n;
    while ((n = ::read(pipefd[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) result.append(buf, size_t(n));
    ::close(pipefd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (result.empty()) return {true, "the child ended with status " + std::to_string(status)};
    return {result[0] == 'R', result.substr(1)};
}

} // namespace testns
