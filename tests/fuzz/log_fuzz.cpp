// Fuzz target of the activity log's reader: the text fed in pieces of any size reads as it does
// fed whole, lines are counted right, and every entry it hands on reads back the same from the
// two lines its fields make.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "log_parse.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

struct Seen {
    std::vector<LOGENTRY> entries;
    std::vector<uint64_t> damage;
    static void Entry(void* pv, const LOGENTRY* e) { static_cast<Seen*>(pv)->entries.push_back(*e); }
    static void Damage(void* pv, uint64_t line, const char* why) {
        check(why != nullptr && why[0] != '\0');
        static_cast<Seen*>(pv)->damage.push_back(line);
    }
};

Seen Read(std::string_view text, const std::vector<size_t>& pieces, bool within) {
    Seen seen;
    const LOGSINK sink = {&seen, Seen::Entry, Seen::Damage};
    LOGPARSER parser;
    LogParserStart(&parser, &sink);
    LOGLINES lines;
    LogLinesStart(&lines, &parser, within);
    size_t at = 0;
    for (size_t i = 0; at < text.size(); i++) {
        const size_t n = std::min(pieces[i % pieces.size()], text.size() - at);
        LogLinesFeed(&lines, text.data() + at, n);
        at += n;
    }
    LogLinesEnd(&lines);
    return seen;
}

bool Same(const LOGENTRY& a, const LOGENTRY& b) {
    return a.iYear == b.iYear && a.iMonth == b.iMonth && a.iDay == b.iDay && a.iHour == b.iHour &&
           a.iMinute == b.iMinute && a.iSecond == b.iSecond && a.ulSwapBytes == b.ulSwapBytes &&
           a.ulFreeBytes == b.ulFreeBytes && a.ulLine == b.ulLine;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first byte chooses the pieces and whether the text begins within a file.
    const bool within = data[0] & 0x80;
    const std::vector<size_t> pieces = {size_t(1 + (data[0] & 0x0F)),
                                        size_t(1 + ((data[0] >> 4) & 0x07) * 97), 1};
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const Seen whole = Read(text, {text.size()}, within);
    const Seen split = Read(text, pieces, within);
    check(whole.damage == split.damage && whole.entries.size() == split.entries.size());
    for (size_t i = 0; i < whole.entries.size(); i++)
        check(Same(whole.entries[i], split.entries[i]));

    uint64_t lines = 1;
    for (char c : text)
        lines += c == '\n';
    check(whole.entries.size() <= lines / 2 + 1);
    uint64_t last = 0;
    for (const LOGENTRY& e : whole.entries) {
        check(e.ulLine > last && e.ulLine < lines);
        last = e.ulLine;
        // Its two lines as the program writes them, with the weekday of its date, read the same.
        static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        check(e.iMonth >= 1 && e.iMonth <= 12);
        const std::chrono::weekday day{
            std::chrono::sys_days{std::chrono::year{e.iYear} / std::chrono::month{unsigned(e.iMonth)} /
                                  std::chrono::day{unsigned(e.iDay)}}};
        char first[64], second[96];
        std::snprintf(first, sizeof first, "%s %s %2d %02d:%02d:%02d %04d", kDays[day.c_encoding()],
                      kMonths[e.iMonth - 1], e.iDay, e.iHour, e.iMinute, e.iSecond, e.iYear);
        std::snprintf(second, sizeof second, " Swapper: %llu bytes, Free: %llu bytes",
                      static_cast<unsigned long long>(e.ulSwapBytes),
                      static_cast<unsigned long long>(e.ulFreeBytes));
        LOGENTRY again = e;
        check(ParseLogTimeLine(first, std::strlen(first), &again) &&
              ParseLogCountsLine(second, std::strlen(second), &again));
        check(Same(again, e));
        // With any other weekday, it is no first line, and the reason says so.
        char why[96];
        check(!LogTimeLineWrongWeekday(first, std::strlen(first), why, sizeof why));
        std::memcpy(first, kDays[(day.c_encoding() + 1 + e.iSecond % 6) % 7], 3);
        check(!ParseLogTimeLine(first, std::strlen(first), &again) &&
              LogTimeLineWrongWeekday(first, std::strlen(first), why, sizeof why) &&
              std::strstr(why, "does not match") != nullptr);
    }
    for (uint64_t line : whole.damage)
        check(line >= 1 && line <= lines);
    return 0;
}
