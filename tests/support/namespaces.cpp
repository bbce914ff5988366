// Runs a test's body in a child process with user and mount namespaces of its own.
#include "namespaces.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace testsupport {

static bool WriteText(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return ok;
}

NamespaceOutcome InNamespaces(const std::function<std::string()>& body) {
    int pipefd[2];
    if (::pipe2(pipefd, O_CLOEXEC) != 0) return {true, std::string("pipe: ") + std::strerror(errno)};
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipefd[0]);
        // One byte says whether the body ran ('R') or why not ('S'), the text follows: written
        // apart, as a text put before the body's result trips GCC 12's -Wrestrict at -O3.
        char tag = 'S';
        std::string text;
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            // EINVAL: threads (the thread sanitizer has one)
            text = std::string("unshare: ") + std::strerror(errno);
        } else if (!WriteText("/proc/self/setgroups", "deny") ||
                   !WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                   !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1") ||
                   ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            text = std::string("id maps or mount: ") + std::strerror(errno);
        } else {
            tag = 'R';
            text = body();
        }
        (void)!::write(pipefd[1], &tag, 1);
        (void)!::write(pipefd[1], text.data(), text.size());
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

} // namespace testsupport
