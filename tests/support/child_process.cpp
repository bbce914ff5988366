// Starts a program as a child process for a test, with its own environment and folder.
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Runs a program with fork and execve and sends its output to two temporary files rather than
// pipes, so a child that writes a lot does not block when the test reads late. The constructor
// settles the environment before the fork. After that Running is the one place that reaps the
// child and records its status, and Wait, Signal and the destructor go through it. The output can
// be read while the child runs and after it has ended, until the destructor removes the files.
extern char** environ;

namespace testsupport {

ChildProcess::ChildProcess(const std::string& program, const Options& options) {
    char tmpl[] = "/tmp/talmo-stderr-XXXXXX";
    int fd = mkstemp(tmpl);
    char tmplOut[] = "/tmp/talmo-stdout-XXXXXX";
    int fdOut = mkstemp(tmplOut);
    if (fd < 0 || fdOut < 0) throw std::runtime_error("mkstemp failed");
    stderr_path_ = tmpl;
    stdout_path_ = tmplOut;

    std::map<std::string, std::string> env;
    for (char** e = environ; *e; e++) {
        std::string kv = *e;
        auto eq = kv.find('=');
        if (eq != std::string::npos) env[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    for (const auto& [k, v] : options.env) {
        if (v)
            env[k] = *v;
        else
            env.erase(k);
    }
    std::vector<std::string> envs;
    for (const auto& [k, v] : env)
        envs.push_back(k + "=" + v);

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        dup2(fd, 2);
        dup2(fdOut, 1);
        int devnull = open("/dev/null", O_RDONLY);
        if (devnull >= 0) dup2(devnull, 0);
        // _exit ends the forked copy without the test program's exit handlers and without flushing
        // its buffered output a second time. Status 126 means the folder could not be entered, 127
        // below that the program could not be started.
        if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : options.args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (auto& e : envs)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    close(fd);
    close(fdOut);
}

ChildProcess::~ChildProcess() {
    if (Running()) {
        kill(pid_, SIGKILL);
        Wait(std::chrono::milliseconds(5000));
    }
    unlink(stderr_path_.c_str());
    unlink(stdout_path_.c_str());
}

// Reaps the child without blocking. Once status_ is set, waitpid is not called again and Signal
// sends nothing, since the id may by then belong to another process.
bool ChildProcess::Running() {
    if (status_) return false;
    int st = 0;
    pid_t r = waitpid(pid_, &st, WNOHANG);
    if (r == pid_) {
        // A child ended by a signal gets 128 plus the signal's number, as in a shell: SIGKILL, 9,
        // gives 137.
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        return false;
    }
    return true;
}

// Polled more finely than other conditions: tests take the time a program needs to end.
std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
    // Running is asked before the clock, so even a timeout of 0 notices a child that has already
    // ended.
    auto end = std::chrono::steady_clock::now() + timeout;
    while (Running() && std::chrono::steady_clock::now() < end) {
        struct timespec ts = {0, 2 * 1000 * 1000};
        nanosleep(&ts, nullptr);
    }
    return status_;
}

void ChildProcess::Signal(int sig) {
    if (Running()) kill(pid_, sig);
}

static std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string ChildProcess::Stderr() const {
    return ReadAll(stderr_path_);
}
std::string ChildProcess::Stdout() const {
    return ReadAll(stdout_path_);
}

TempDir::TempDir() {
    char tmpl[] = "/tmp/talmo-test-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace testsupport
