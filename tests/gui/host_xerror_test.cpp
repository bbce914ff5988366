// The lasting X error handler: a request the server refuses is one line on standard error and
// the program goes on; a flood is cut short; the manager probe's own handler stays quiet.
#include <gtest/gtest.h>

#include <regex>

#include "child_process.h"
#include "x_server.h"

namespace {

using namespace std::chrono_literals;

TEST(HostXError, ARefusedRequestIsOneLineAndTheProgramGoesOn) {
    const std::string kLine =
        R"(talmo: X request X_MapWindow failed: BadWindow \(invalid Window parameter\) )"
        R"(\(resource 0x[0-9a-f]+\); going on\n)";
    auto lines = [&](int n) {
        std::string all;
        for (int i = 0; i < n; i++)
            all += kLine;
        return all;
    };
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string said; // a regular expression
    } const cases[] = {
        {"one", {"refused", "1"}, lines(1)},
        {"a flood: twenty lines, then one that more follow",
         {"refused", "30"},
         lines(20) + "talmo: more X errors follow; they are not reported\n"},
        {"a manager's stale check window probed, then one", {"stale-wm"}, lines(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::XServer server; // of its own: the probe case changes the root window
        ASSERT_TRUE(server.ok()) << "Xvfb is needed";
        testsupport::ChildProcess::Options o;
        o.args = c.args;
        o.env["DISPLAY"] = server.display();
        testsupport::ChildProcess p(std::string(TALMO_BIN_DIR) + "/host_xerror_demo", o);
        EXPECT_EQ(p.Wait(10s), 0) << p.Stderr();
        EXPECT_EQ(p.Stdout(), "alive\n");
        EXPECT_TRUE(std::regex_match(p.Stderr(), std::regex(c.said))) << p.Stderr();
    }
}

} // namespace
