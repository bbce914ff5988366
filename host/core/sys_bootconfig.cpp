// The boot drive's CONFIG.SYS, read once for each loaded environment and kept: the SET lookups
// and the swap path all read that text, never the file again.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "fs_internal.h"
#include "host/hsys.h"
#include "sys_internal.h"

namespace hsys_detail {

namespace {

// The whole file into text, or why not: never more than the bound, never waiting on a FIFO.
void read_config(BootConfig& c) {
    const Opened o = open_regular(c.native.c_str());
    if (o.fd < 0) {
        c.missing = o.missing();
        c.why = o.kind != nullptr ? std::string("is ") + o.kind + ", not a regular file"
                : c.missing       ? std::string("does not exist")
                                  : std::string("cannot be opened: ") + std::strerror(o.err);
        return;
    }
    struct stat st {};
    const bool sized = ::fstat(o.fd, &st) == 0;
    if (sized && uint64_t(st.st_size) > k_boot_config_limit) {
        c.why = "is " + std::to_string(st.st_size) + " bytes, more than the " +
                std::to_string(k_boot_config_limit >> 20) + " MiB a CONFIG.SYS may have";
        ::close(o.fd);
        return;
    }
    // Up to one byte more than the bound, which tells a file that grew meanwhile.
    std::string text(std::min(sized ? size_t(st.st_size) + 1 : size_t(4096), k_boot_config_limit + 1), '\0');
    size_t have = 0;
    int err = 0;
    for (;;) {
        if (have == text.size()) {
            if (have > k_boot_config_limit) break;
            text.resize(std::min(2 * have, k_boot_config_limit + 1));
        }
        const ssize_t n = ::read(o.fd, text.data() + have, text.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = errno;
        if (n <= 0) break;
        have += size_t(n);
    }
    ::close(o.fd);
    if (err != 0) {
        c.why = std::string("cannot be read: ") + std::strerror(err);
    } else if (have > k_boot_config_limit) {
        c.why =
            "is more than the " + std::to_string(k_boot_config_limit >> 20) + " MiB a CONFIG.SYS may have";
    } else {
        text.resize(have);
        text.shrink_to_fit();
        c.text = std::move(text);
        c.read = true;
    }
}

std::unique_ptr<BootConfig> load_config(const HostEnv& e) {
    auto c = std::make_unique<BootConfig>();
    if (e.boot == 0) {
        c->why = "there is no boot drive";
        return c;
    }
    c->drive_path = std::string(1, char('@' + e.boot)) + ":\\CONFIG.SYS";
    c->native = hfs_detail::resolve_parts(e.drives[e.boot - 1].root, {"CONFIG.SYS"}, 1);
    read_config(*c);
    // No CONFIG.SYS is no fault: it sets nothing. Its consequence for the swap file is the
    // program's to tell.
    if (!c->read && !c->missing) warn(c->native, 0, "it " + c->why + "; none of its lines is read");
    return c;
}

} // namespace

const BootConfig& boot_config() {
    const HostEnv& e = env();
    static std::mutex mutex;
    // One for every environment ever loaded, kept as long as they are.
    static auto* read = new std::map<const HostEnv*, std::unique_ptr<BootConfig>>();
    const std::lock_guard lock(mutex);
    std::unique_ptr<BootConfig>& slot = (*read)[&e];
    if (!slot) slot = load_config(e);
    return *slot;
}

} // namespace hsys_detail

HOST_API FILE* hsys_boot_config_open(char* why, size_t cb) {
    if (why != nullptr && cb != 0) why[0] = '\0';
    const hsys_detail::BootConfig& c = hsys_detail::boot_config();
    if (!c.read) {
        if (why != nullptr && cb != 0) std::snprintf(why, cb, "%s", c.why.c_str());
        return nullptr;
    }
    // The text is never freed nor changed, and "r" never writes to it.
    return fmemopen(const_cast<char*>(c.text.data()), c.text.size(), "r");
}
