// Fuzz target of the profile parser: any bytes parse without fault, written back they are the
// text as read, and with a value set on top they read as the same values with the same damage.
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

// A digest of the applications, keys and bytes of the values that count, in order, leaving out
// the value (app, key): equal for two documents that say the same.
uint64_t values_digest(const Document& doc, std::string_view app, std::string_view key) {
    uint64_t h = 14695981039346656037ull;
    const auto mix = [&](unsigned char c) { h = (h ^ c) * 1099511628211ull; };
    const auto mix_name = [&](std::string_view name) {
        for (const char c : name)
            mix(static_cast<unsigned char>(c));
        mix(0);
    };
    for (const auto& [name, entry] : doc.apps())
        for (const auto& [k, at] : entry.keys) {
            (void)at;
            if (name == app && k == key) continue;
            mix_name(name);
            mix_name(k);
            for (const char c : doc.find(name, k)->hex()) // the digits, either case, blanks left out
                if (!is_blank(c)) mix(static_cast<unsigned char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c));
            mix('\n');
        }
    return h;
}

// The damaged value lines of (app, key): the value set replaces them.
unsigned damaged_values(Document& doc, std::string_view app, std::string_view key) {
    unsigned n = 0;
    bool in_app = false;
    for (const Line& line : doc.lines()) {
        if (line.kind == LineKind::section || line.kind == LineKind::bad_section)
            in_app = line.kind == LineKind::section && line.name() == app;
        else
            n += in_app && line.kind == LineKind::bad_value && line.name() == key;
    }
    return n;
}

// The text with each line ended by one LF (a CR before the LF, or at the end, goes), after the
// byte-order mark if there is one.
std::string lines_ended(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 1);
    if (text.starts_with(k_bom)) { // a mark of its own, not the start of a line
        out.append(k_bom);
        text.remove_prefix(k_bom.size());
    }
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.append(line);
        out += '\n';
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    unsigned lines = 1, warnings = 0, last = 0;
    for (const char c : text)
        lines += c == '\n';
    Document doc = parse(text, [&](unsigned line, std::string_view message, std::string_view) {
        check(line > last && line <= lines && !message.empty()); // one warning a line, in order
        last = line;
        ++warnings;
    });
    for (const auto& [name, entry] : doc.apps()) {
        check(valid_name(name, false));
        for (const auto& [k, at] : entry.keys)
            check(valid_name(k, true) && at <= entry.last);
    }

    // Written back, it is the text as read, each line ended by one LF.
    check(doc.text() == lines_ended(text));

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
    const uint64_t others = values_digest(doc, app, key);
    const unsigned replaced = damaged_values(doc, app, key); // their warnings go with them
    doc.set(app, key, bytes);
    check(doc.find(app, key) != nullptr && bytes_of(*doc.find(app, key)) == bytes);
    unsigned set_warnings = 0;
    const Document after =
        parse(doc.text(), [&](unsigned, std::string_view, std::string_view) { ++set_warnings; });
    // Read back, it says all the file said, the value set aside.
    check(set_warnings + replaced == warnings);
    check(after.find(app, key) != nullptr && bytes_of(*after.find(app, key)) == bytes);
    check(values_digest(after, app, key) == others);
    return 0;
}
