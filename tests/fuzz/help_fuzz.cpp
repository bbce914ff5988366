// Fuzz target of the help library parser: any bytes parse without fault; a library that parses
// holds what it promises and reads the same once written back in the format (format_library).
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "help_library.h"

using namespace hhelp_detail;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool plain_text(std::string_view s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Library lib;
    ParseError err;
    if (!parse(text, &lib, &err)) {
        unsigned lines = 1;
        for (char c : text)
            lines += c == '\n';
        check(err.line <= lines && !err.message.empty());
        return 0;
    }
    check(!lib.panels.empty());
    std::set<uint16_t> numbers;
    for (const Panel& p : lib.panels) {
        check(p.number != 0 && numbers.insert(p.number).second && lib.find(p.number) == &p);
        check(!p.title.empty() && plain_text(p.title) && p.title.front() != ' ' && p.title.back() != ' ');
        for (const Paragraph& para : p.paragraphs) {
            check(!para.spans.empty());
            for (const Span& s : para.spans)
                check(!s.text.empty() && plain_text(s.text) && (!s.link || lib.find(s.link)));
        }
    }
    Library again;
    check(parse(format_library(lib), &again, &err));
    check(again.panels == lib.panels);
    return 0;
}
