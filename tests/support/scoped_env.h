// What a test changes in its own process and undoes at its end: environment variables and the
// current directory. Every suite uses these, so that tests pass in any order in one process.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testsupport {

// Sets an environment variable (null: unsets it) for the life of the object, then restores it.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ScopedEnv(const char* name, const std::string& value) : ScopedEnv(name, value.c_str()) {}
    ~ScopedEnv() {
        if (had_)
            ::setenv(name_.c_str(), old_.c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_, old_;
    bool had_ = false;
};

// Changes into `dir` (or only remembers the current directory when it is empty) and changes
// back at the end, whatever the test did in between.
class ScopedCwd {
  public:
    explicit ScopedCwd(const std::string& dir = "") {
        char buf[4096];
        if (::getcwd(buf, sizeof buf) != nullptr) old_ = buf;
        ok_ = !old_.empty() && (dir.empty() || ::chdir(dir.c_str()) == 0);
    }
    ~ScopedCwd() {
        if (!old_.empty()) (void)!::chdir(old_.c_str());
    }
    ScopedCwd(const ScopedCwd&) = delete;
    ScopedCwd& operator=(const ScopedCwd&) = delete;
    bool ok() const { return ok_; }

  private:
    std::string old_;
    bool ok_ = false;
};

} // namespace testsupport
