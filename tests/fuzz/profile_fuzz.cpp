// Fuzz target of the profile parser: any bytes parse without fault, and what is written back
// reads as the same values with the same damage, a value set on top included.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "prof_internal.h"

using namespace hprof_detail;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

std::string bytes_of(const Line& line) {
    std::string bytes(hex_length(line.hex()), '\0');
    check(decode_hex(line.hex(), bytes.data(), bytes.size()) == bytes.size());
    return bytes;
}

// The same applications, keys and bytes in both, leaving out the value (app, key).
void check_same_values(const Document& a, const Document& b, std::string_view app = {},
                       std::string_view key = {}) {
    size_t pairs_a = 0, pairs_b = 0;
    for (const auto& [name, entry] : a.apps())
        for (const auto& [k, at] : entry.keys) {
            (void)at;
            if (name == app && k == key) continue;
            ++pairs_a;
            const Line* mine = a.find(name, k);
            const Line* theirs = b.find(name, k);
            check(mine != nullptr && theirs != nullptr && bytes_of(*mine) == bytes_of(*theirs));
        }
    for (const auto& [name, entry] : b.apps())
        for (const auto& [k, at] : entry.keys) {
            (void)at;
            pairs_b += !(name == app && k == key);
        }
    check(pairs_a == pairs_b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    unsigned lines = 1, warnings = 0, last = 0;
    for (const char c : text)
        lines += c == '\n';
    Document doc = parse(text, [&](unsigned line, std::string_view message) {
        check(line > last && line <= lines && !message.empty()); // one warning a line, in order
        last = line;
        ++warnings;
    });
    for (const auto& [name, entry] : doc.apps()) {
        check(valid_name(name, false));
        for (const auto& [k, at] : entry.keys)
            check(valid_name(k, true) && at <= entry.last);
    }

    unsigned again_warnings = 0;
    const Document again = parse(doc.text(), [&](unsigned, std::string_view) { ++again_warnings; });
    check(again_warnings == warnings);
    check_same_values(doc, again);

    // Set a value: an existing one, a new key of an existing application, or a new application.
    std::string app = "fuzz", key = "k";
    if (!doc.apps().empty()) {
        const auto& [name, entry] = *doc.apps().begin();
        app = name;
        if (size % 2 == 0 && !entry.keys.empty())
            key = entry.keys.begin()->first;
        else if (size % 3 == 0)
            app = name + "x";
    }
    const std::string bytes(text.substr(0, 64));
    doc.set(app, key, bytes);
    check(doc.find(app, key) != nullptr && bytes_of(*doc.find(app, key)) == bytes);
    unsigned set_warnings = 0;
    const Document after = parse(doc.text(), [&](unsigned, std::string_view) { ++set_warnings; });
    check(set_warnings == warnings);
    check(after.find(app, key) != nullptr && bytes_of(*after.find(app, key)) == bytes);
    check_same_values(again, after, app, key);
    return 0;
}
