// Fuzz target of the drive map's parser: any text gives a consistent drive table, and at most
// 21 short warnings free of control bytes, each on a line of the text.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "sys_internal.h"

using namespace hsys_detail;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

std::string g_host; // a host folder with two real folders, so that folder lines can succeed

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char templ[] = "/tmp/talmo-fuzz-XXXXXX";
    if (::mkdtemp(templ) == nullptr) std::abort();
    g_host = templ;
    std::filesystem::create_directories(g_host + "/drive_c/VEM");
    std::filesystem::create_directories(g_host + "/data");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    unsigned lines = 1;
    for (const char c : text)
        lines += c == '\n';
    HostEnv env;
    env.host_dir = g_host;
    unsigned said = 0;
    bool counted = false;
    const DriveMapSink sink = [&](unsigned line, const std::string& message) {
        check(!counted); // the count comes last
        ++said;
        check(line <= lines && !message.empty() && message.size() < 400);
        for (const char c : message)
            check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        counted = message.find("more lines in error ignored") != std::string::npos && line == 0;
    };
    parse_drive_map(text, "drives", env, &sink);
    check(said <= 21 && (said < 21 || counted));

    bool any_folder = false;
    for (const Drive& d : env.drives) {
        switch (d.kind) {
        case DriveKind::folder:
            any_folder = true;
            check(!d.root.empty() && d.root[0] == '/' && !d.alias.empty() && d.alias[0] == '/');
            break;
        case DriveKind::swap: check(!d.meminfo.empty() && d.meminfo[0] == '/'); break;
        case DriveKind::none: check(d.root.empty() && d.meminfo.empty()); break;
        }
    }
    // A boot drive is a folder drive, and there is one whenever a folder drive is mapped.
    check(env.boot <= 26);
    check(env.boot == 0 ? !any_folder : env.drives[env.boot - 1].kind == DriveKind::folder);
    return 0;
}
