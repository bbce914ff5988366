// The file that remembers the notices shown, so that a run that ended without withdrawing them
// (killed, or its bus gone at the end) has them withdrawn by the next one, not added to.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "notify_internal.h"

namespace notify {
namespace {

// More is no memory of ours: a run shows at most HN_SLOTS notices.
constexpr size_t kMaxMemory = 512;

bool is_bus_id(const std::string& word) {
    if (word.size() != 32) return false;
    for (char c : word)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool is_unique_name(const std::string& word) {
    if (word.size() < 2 || word.size() > 255 || word[0] != ':') return false;
    for (size_t i = 1; i < word.size(); i++) {
        const char c = word[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
              c == '_' || c == '-'))
            return false;
    }
    return true;
}

bool parse_id(const std::string& word, uint32_t* id) {
    if (word.empty() || word.size() > 10 || word[0] == '0') return false; // as written: no leading zero
    uint64_t v = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    if (v == 0 || v > UINT32_MAX) return false;
    *id = static_cast<uint32_t>(v);
    return true;
}

} // namespace

bool parse_memory(const std::string& text, Remembered* out) {
    *out = Remembered{};
    if (text.size() > kMaxMemory || text.empty() || text.back() != '\n') return false;
    std::vector<std::string> words;
    std::string word;
    for (size_t i = 0; i + 1 < text.size(); i++) {
        const char c = text[i];
        if (c == ' ') {
            if (word.empty()) return false;
            words.push_back(word);
            word.clear();
        } else if (c < ' ' || c > '~') {
            return false;
        } else {
            word += c;
        }
    }
    if (word.empty()) return false;
    words.push_back(word);
    if (words.size() < 3 || words.size() > 2 + HN_SLOTS || !is_bus_id(words[0]) || !is_unique_name(words[1]))
        return false;
    Remembered r;
    r.bus_id = words[0];
    r.owner = words[1];
    for (size_t i = 2; i < words.size(); i++) {
        uint32_t id = 0;
        if (!parse_id(words[i], &id)) return false;
        r.ids.push_back(id);
    }
    *out = r;
    return true;
}

std::string memory_path() {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    if (!dir || dir[0] != '/') return "";
    return std::string(dir) + "/talmo-notices";
}

Remembered read_memory() {
    Remembered r;
    const std::string path = memory_path();
    if (path.empty()) return r;
    // Not a FIFO or a device: a regular file of ours, read at most to the size of a memory.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return r;
    struct stat st {};
    char buf[kMaxMemory + 1];
    ssize_t n = -1;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid()) n = read(fd, buf, sizeof buf);
    close(fd);
    if (n > 0) parse_memory(std::string(buf, static_cast<size_t>(n)), &r);
    return r;
}

void remember_shown(Service& s) {
    const std::string path = memory_path();
    if (path.empty()) return;
    // "BUSID OWNER ID..." and a newline, or nothing where no notice is shown.
    char line[kMaxMemory] = "";
    if (s.bus && !s.server_owner.empty() && s.server_owner.size() < 256) {
        sd_id128_t id{};
        size_t n = 0;
        if (sd().get_bus_id(s.bus, &id) >= 0) {
            for (int i = 0; i < 16; i++)
                n += static_cast<size_t>(std::snprintf(line + n, sizeof line - n, "%02x", id.bytes[i]));
            n += static_cast<size_t>(std::snprintf(line + n, sizeof line - n, " %s", s.server_owner.c_str()));
            bool any = false;
            for (const Slot& slot : s.slots)
                if (slot.id) {
                    n += static_cast<size_t>(std::snprintf(line + n, sizeof line - n, " %u", slot.id));
                    any = true;
                }
            if (any)
                std::snprintf(line + n, sizeof line - n, "\n");
            else
                line[0] = '\0';
        }
    }
    const std::string text = line;
    if (text == s.memory_written && !s.memory_stale) return;
    if (text.empty()) {
        unlink(path.c_str());
    } else {
        // One replace: a run that reads it finds the old memory or the new one, whole.
        std::string temp = path;
        temp.append(".new");
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return;
        const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        close(fd);
        if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
            unlink(temp.c_str());
            return;
        }
    }
    s.memory_written = text;
    s.memory_stale = false;
}

} // namespace notify
