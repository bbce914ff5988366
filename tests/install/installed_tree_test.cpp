// The build installed into a temporary prefix, then moved: its files, the program run from there,
// the desktop entry and metainfo checked by their validators, the man page rendered.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "child_process.h"
#include "manifest_guard.h"
#include "run_provides.h"
#include "version.h"
#include "x_display.h"
#include "x_identity.h"
#include "x_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::FindProgram;
using testsupport::TempDir;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of `key` in the [Desktop Entry] group of a desktop entry.
std::string DesktopKey(const std::string& entry, const std::string& key) {
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    }
    return {};
}

// The width and height that a PNG file's header gives.
std::pair<int, int> PngSize(const fs::path& path) {
    std::string png = ReadFile(path);
    if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        int v = 0;
        for (size_t i = 0; i < 4; ++i)
            v = v << 8 | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

struct Finished {
    std::optional<int> status;
    std::string out, err;
};

Finished RunToEnd(const std::string& program, std::vector<std::string> args,
                  std::map<std::string, std::optional<std::string>> env = {}) {
    ChildProcess::Options o;
    o.args = std::move(args);
    o.env = std::move(env);
    ChildProcess p(program, o);
    Finished f;
    f.status = p.Wait(60s);
    f.out = p.Stdout(), f.err = p.Stderr();
    return f;
}

// The tree is installed once for the suite, into one folder, and then moved to another: every
// test looks at the moved tree, so nothing in it may depend on where it was installed.
class InstalledTree : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        manifest_ =
            std::make_unique<testsupport::ManifestGuard>(fs::path(TALMO_BUILD_DIR) / "install_manifest.txt");
        root_ = std::make_unique<TempDir>();
        const std::string first = root_->path() + "/first";
        Finished f = RunToEnd(TALMO_CMAKE, {"--install", TALMO_BUILD_DIR, "--prefix", first});
        install_log_ = f.out + f.err;
        installed_ = f.status == 0;
        std::error_code ec;
        if (installed_) fs::rename(first, Prefix(), ec);
        installed_ = installed_ && !ec;
    }
    static void TearDownTestSuite() {
        root_.reset();
        manifest_.reset();
    }
    void SetUp() override { ASSERT_TRUE(installed_) << install_log_; }

    static fs::path Prefix() { return fs::path(root_->path()) / "moved"; }

    static inline std::unique_ptr<testsupport::ManifestGuard> manifest_;
    static inline std::unique_ptr<TempDir> root_;
    static inline bool installed_ = false;
    static inline std::string install_log_;
};

TEST_F(InstalledTree, EveryFileIsInItsPlace) {
    for (const char* file :
         {"bin/talmo", "lib/talmo/libtalmohost.so." TALMO_VERSION, "lib/talmo/libtalmodll.so." TALMO_VERSION,
          "share/talmo/TALMO.HLP", "share/applications/talmo.desktop",
          "share/metainfo/org.example.talmo.metainfo.xml", "share/man/man1/talmo.1.gz",
          "share/icons/hicolor/scalable/apps/talmo.svg", "share/doc/talmo/copyright",
          "share/doc/talmo/changelog.gz"})
        EXPECT_TRUE(fs::is_regular_file(Prefix() / file)) << file;
    // The private libraries by their versioned names only: nothing links them but the program.
    for (const char* link : {"lib/talmo/libtalmohost.so", "lib/talmo/libtalmodll.so"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(Prefix() / link))) << link;
    EXPECT_EQ(ReadFile(Prefix() / "share/talmo/TALMO.HLP"),
              ReadFile(fs::path(TALMO_SOURCE_DIR) / "resources/TALMO.HLP"));

    // Each size of the icon in the folder of its size.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        const fs::path png = Prefix() / "share/icons/hicolor" / dir / "apps/talmo.png";
        EXPECT_EQ(PngSize(png), std::make_pair(size, size)) << png;
    }

    // The desktop entry starts the installed program and names the installed icon.
    const std::string entry = ReadFile(Prefix() / "share/applications/talmo.desktop");
    EXPECT_TRUE(fs::is_regular_file(Prefix() / "bin" / DesktopKey(entry, "Exec")))
        << DesktopKey(entry, "Exec");
    EXPECT_TRUE(fs::is_regular_file(Prefix() / "share/icons/hicolor/48x48/apps" /
                                    (DesktopKey(entry, "Icon") + ".png")));
}

// Started from another folder, with nothing in the environment pointing at the tree, the moved
// program takes its libraries from the moved tree, finds its help in the tree's data folder
// (no "Help Error"), and shows its window with the class that the desktop entry names.
TEST_F(InstalledTree, TheProgramRunsFromAnotherFolderWhereverItsTreeIs) {
    testsupport::XDisplay x;
    if (!x.ok())
        TALMO_SKIP_FOR_WANT_OF("no X server on DISPLAY: this test shows the installed program's window");
    TempDir elsewhere;
    ChildProcess::Options o;
    o.env["TALMO_HOST"] = elsewhere.path() + "/host";
    o.env["LD_LIBRARY_PATH"] = std::nullopt;
    o.env["HELP"] = std::nullopt;
    o.cwd = elsewhere.path();
    ChildProcess p((Prefix() / "bin/talmo").string(), o);

    std::optional<Window> w;
    testsupport::WaitFor([&] { return (w = x.FindWindow(p.pid())).has_value() || !p.Running(); }, 15s);
    ASSERT_TRUE(w) << p.Stderr();

    // Every library of Talmo's own that the process mapped is the moved tree's.
    std::istringstream maps(ReadFile("/proc/" + std::to_string(p.pid()) + "/maps"));
    std::set<std::string> own;
    for (std::string line; std::getline(maps, line);) {
        const size_t path = line.find('/');
        if (path != std::string::npos && line.find("/libtalmo", path) != std::string::npos)
            own.insert(line.substr(path));
    }
    for (const char* lib : {"libtalmohost.so." TALMO_VERSION, "libtalmodll.so." TALMO_VERSION})
        EXPECT_TRUE(own.count((Prefix() / "lib/talmo" / lib).string())) << testing::PrintToString(own);
    for (const std::string& lib : own)
        EXPECT_EQ(lib.rfind((Prefix() / "lib/talmo/").string(), 0), 0u) << lib;

    const std::string entry = ReadFile(Prefix() / "share/applications/talmo.desktop");
    EXPECT_EQ(testsupport::WmClass(x.dpy(), *w),
              std::make_pair(std::string("talmo"), DesktopKey(entry, "StartupWMClass")));

    EXPECT_NE(x.Name(*w), "Help Error");

    p.Signal(SIGTERM);
    EXPECT_EQ(p.Wait(10s), 0) << p.Stderr();
    EXPECT_EQ(p.Stderr(), "") << "the help library is found in the tree";

    // The installed program tells its version without a display.
    ChildProcess::Options v;
    v.args = {"--version"};
    v.env["DISPLAY"] = std::nullopt;
    v.cwd = elsewhere.path();
    ChildProcess version((Prefix() / "bin/talmo").string(), v);
    EXPECT_EQ(version.Wait(10s), 0);
    EXPECT_EQ(version.Stdout().rfind("talmo " TALMO_VERSION "\n" TALMO_COPYRIGHT "\n", 0), 0u)
        << version.Stdout();
}

// The loader never looks for a library in the folder the program is started in, built or
// installed: a library of that name there would be run in its place. Asked of the loader itself,
// which lists every file it tries.
TEST_F(InstalledTree, NoLibraryIsLookedForInTheCurrentFolder) {
    TempDir elsewhere;
    for (const fs::path& program : {fs::path(TALMO_BUILD_DIR) / "bin/talmo", Prefix() / "bin/talmo"}) {
        SCOPED_TRACE(program.string());
        ChildProcess::Options o;
        o.args = {"--version"};
        o.env["LD_DEBUG"] = "libs";
        o.env["LD_LIBRARY_PATH"] = std::nullopt;
        o.env["DISPLAY"] = std::nullopt;
        o.cwd = elsewhere.path();
        ChildProcess p(program.string(), o);
        ASSERT_EQ(p.Wait(10s), 0) << p.Stderr();
        std::istringstream lines(p.Stderr());
        int tried = 0;
        std::vector<std::string> here; // the files it tried by a name relative to the folder
        for (std::string line; std::getline(lines, line);) {
            const size_t at = line.find("trying file=");
            if (at == std::string::npos) continue;
            ++tried;
            if (line.compare(at + 12, 1, "/") != 0) here.push_back(line.substr(at + 12));
        }
        EXPECT_GT(tried, 0) << "the loader lists what it tries";
        EXPECT_EQ(here.size(), 0u) << "first: " << (here.empty() ? "" : here.front());
    }
}

// The autostart entry that the installed program writes, with its folder on PATH, starts it by
// its name and describes it as the menu's entry does.
TEST_F(InstalledTree, TheAutostartEntryStartsTheProgramByNameAsTheMenuDoes) {
    TempDir config;
    ChildProcess::Options o;
    o.args = {"--autostart", "on"};
    o.env["DISPLAY"] = std::nullopt;
    o.env["XDG_CONFIG_HOME"] = config.path();
    o.env["PATH"] = (Prefix() / "bin").string() + ":/usr/bin:/bin";
    ChildProcess p((Prefix() / "bin/talmo").string(), o);
    ASSERT_EQ(p.Wait(10s), 0) << p.Stderr();
    EXPECT_NE(p.Stdout().find(" starts talmo, by its name"), std::string::npos) << p.Stdout();

    const std::string autostart = ReadFile(config.path() + "/autostart/talmo.desktop");
    const std::string menu = ReadFile(Prefix() / "share/applications/talmo.desktop");
    for (const char* key : {"Type", "Name", "Comment", "Icon", "Exec"})
        EXPECT_EQ(DesktopKey(autostart, key), DesktopKey(menu, key)) << key << " in\n" << autostart;
}

struct Validation {
    const char* name;
    const char* validator;
    std::vector<std::string> args; // the file follows them
    const char* file;
    const char* package; // that has the validator
};
void PrintTo(const Validation& v, std::ostream* os) {
    *os << v.name;
}

class InstalledFileValidates : public InstalledTree, public testing::WithParamInterface<Validation> {};

TEST_P(InstalledFileValidates, WithoutComplaint) {
    const Validation& v = GetParam();
    const std::string validator = FindProgram(v.validator);
    if (validator.empty())
        GTEST_SKIP() << v.validator << " is not installed (Debian package " << v.package << ")";
    std::vector<std::string> args = v.args;
    args.push_back((Prefix() / v.file).string());
    Finished f = RunToEnd(validator, args);
    EXPECT_EQ(f.status, 0) << f.out << f.err;
    // desktop-file-validate says nothing when it has nothing to say, hints included.
    if (std::string(v.validator) == "desktop-file-validate") {
        EXPECT_EQ(f.out + f.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Validators, InstalledFileValidates,
                         testing::Values(Validation{"DesktopEntry",
                                                    "desktop-file-validate",
                                                    {},
                                                    "share/applications/talmo.desktop",
                                                    "desktop-file-utils"},
                                         Validation{"Metainfo",
                                                    "appstreamcli",
                                                    {"validate", "--no-net", "--pedantic"},
                                                    "share/metainfo/org.example.talmo.metainfo.xml",
                                                    "appstream"}),
                         [](const testing::TestParamInfo<Validation>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(InstalledTree, TheManPageRendersWithoutWarnings) {
    const std::string man = FindProgram("man");
    if (man.empty()) GTEST_SKIP() << "man is not installed (Debian package man-db)";
    Finished f = RunToEnd(man, {"--warnings", "-l", (Prefix() / "share/man/man1/talmo.1.gz").string()},
                          {{"MANWIDTH", "80"}, {"MAN_KEEP_FORMATTING", std::nullopt}, {"LC_ALL", "C.UTF-8"}});
    ASSERT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(f.err, "");
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "THE HOST ENVIRONMENT",
                                "DRIVES AND CONFIG.SYS", "FILES", "ENVIRONMENT", "EXIT STATUS"})
        EXPECT_NE(f.out.find("\n" + std::string(section) + "\n"), std::string::npos) << section;
}

} // namespace
