// Makes every test leave the process as it found it.
#include "process_guard.h"

#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "host/hthread.h"
#include "htesting.h"

// Takes a snapshot of the environment and the current directory when a test starts and compares
// both when it ends. What differs is put back and named in a single failure, together with a quit
// request that is still pending.
extern char** environ;

namespace testsupport {
namespace {

std::vector<std::string> Environment() {
    std::vector<std::string> vars;
    for (char** e = environ; *e; e++)
        vars.emplace_back(*e);
    std::sort(vars.begin(), vars.end());
    return vars;
}

std::string CurrentDirectory() {
    char buf[4096];
    return ::getcwd(buf, sizeof buf) ? buf : "";
}

// The names of the variables that differ between two environments.
std::string ChangedNames(const std::vector<std::string>& was, const std::vector<std::string>& now) {
    std::vector<std::string> differ;
    // Both lists must be sorted, which Environment sees to. A variable changed from A=1 to A=2 is
    // in the difference twice, once from each side, hence the check below that adds a name only
    // once.
    std::set_symmetric_difference(was.begin(), was.end(), now.begin(), now.end(), std::back_inserter(differ));
    std::string names;
    for (const std::string& kv : differ) {
        const std::string name = kv.substr(0, kv.find('='));
        if (names.find(" " + name + ";") == std::string::npos) names += " " + name + ";";
    }
    return names;
}

// Clears everything first, so that variables the test added go too. The loop walks a copy, because
// unsetenv changes environ itself.
void RestoreEnvironment(const std::vector<std::string>& was) {
    for (const std::string& kv : Environment())
        ::unsetenv(kv.substr(0, kv.find('=')).c_str());
    for (const std::string& kv : was) {
        const size_t eq = kv.find('=');
        ::setenv(kv.substr(0, eq).c_str(), kv.substr(eq + 1).c_str(), 1);
    }
}

class ProcessGuard : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        env_ = Environment();
        cwd_ = CurrentDirectory();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        std::string left;
        if (const std::vector<std::string> now = Environment(); now != env_) {
            left += ChangedNames(env_, now);
            RestoreEnvironment(env_);
        }
        if (CurrentDirectory() != cwd_) {
            left += " the current directory;";
            (void)!::chdir(cwd_.c_str());
        }
        // Unlike the other two, this is not compared with the start of the test: a request pending
        // at the end counts, whenever it was made.
        if (hthr_quit_requested()) {
            left += " a quit request;";
            hthr_reset_quit_for_tests();
        }
        if (!left.empty()) ADD_FAILURE() << "the test changed and did not restore:" << left;
    }

    std::vector<std::string> env_;
    std::string cwd_;
};

} // namespace

// Listeners hear the end of a test in the reverse order: the guard's failure comes before
// the printer's verdict.
void InstallProcessGuard() {
    // The listener list takes ownership of the guard and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new ProcessGuard);
}

} // namespace testsupport
