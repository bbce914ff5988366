// Fuzz target of drive paths: any text parses to components that are normal and stay on their
// drive; the drive letter's case and the kind of separator change nothing; a parsed path
// written out parses to itself, and its folder maps back to the same drive path.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fs_internal.h"

using namespace hfs_detail;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

HostEnv make_env() {
    HostEnv env;
    env.host_dir = "/nonexistent-talmo-fuzz";
    for (const char letter : {'C', 'D', 'Q'}) {
        Drive& d = env.drives[letter - 'A'];
        d.kind = DriveKind::folder;
        d.root = std::string("/nonexistent-talmo-fuzz/") + char(letter | 0x20);
        d.alias = d.root;
    }
    Drive& s = env.drives['S' - 'A'];
    s.kind = DriveKind::swap;
    s.meminfo = "/proc/meminfo";
    env.boot = 3;
    return env;
}

const HostEnv& env() {
    static const HostEnv e = make_env();
    return e;
}

std::string written(const DrivePath& p) {
    std::string s(1, char('A' + p.drive - 1));
    s += ":\\";
    for (size_t i = 0; i < p.parts.size(); ++i) {
        if (i != 0) s += '\\';
        s += p.parts[i];
    }
    return s;
}

bool same(const DrivePath& a, const DrivePath& b) {
    return a.drive == b.drive && a.parts == b.parts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size); // up to a NUL, as C code sees it
    DrivePath p;
    const int rc = parse_path(env(), text.c_str(), p);

    std::string flipped = text.c_str();
    for (char& c : flipped)
        c = c == '/' ? '\\' : c == '\\' ? '/' : c;
    if (flipped.size() >= 2 && flipped[1] == ':' &&
        ((flipped[0] | 0x20) >= 'a' && (flipped[0] | 0x20) <= 'z'))
        flipped[0] ^= 0x20; // the other case of the drive letter
    DrivePath q;
    check(parse_path(env(), flipped.c_str(), q) == rc);
    if (rc != 0) return 0;
    check(same(p, q));

    check(p.drive <= 26);
    for (const std::string& part : p.parts)
        check(!part.empty() && part != "." && part != ".." && part.find('/') == std::string::npos &&
              (p.drive == 0 || part.find('\\') == std::string::npos));
    if (p.drive == 0) return 0; // a relative path off every drive: the current directory's own parts
    check(env().drives[p.drive - 1].kind != DriveKind::none);

    const std::string again = written(p);
    if (again.size() >= HFS_MAXPATH) return 0;
    DrivePath r;
    check(parse_path(env(), again.c_str(), r) == 0 && same(p, r));

    if (env().drives[p.drive - 1].kind != DriveKind::folder) return 0;
    std::string native = env().drives[p.drive - 1].root;
    for (const std::string& part : p.parts)
        append_native(native, part);
    std::string back;
    check(native_to_drive(env(), native, back) == 0 && back == again);
    return 0;
}
