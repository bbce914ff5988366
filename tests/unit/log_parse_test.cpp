// Reading the activity log back: the lines of an entry, the damage between entries, lines in
// pieces, and the entries of the last day that the history takes at start.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "history_log.h"
#include "log_csv.h"
#include "log_parse.h"
#include "log_thread.h"

namespace {

TEST(LogParse, TheFirstLineIsTheCalendarTextAndNothingElse) {
    struct Case {
        const char* line;
        std::vector<int> fields; // year, month, day, hours, minutes, seconds
    } const cases[] = {
        {"Fri Mar  5 09:04:07 1993", {1993, 3, 5, 9, 4, 7}},
        {"Fri Dec 25 14:00:07 2026", {2026, 12, 25, 14, 0, 7}},
        {"Tue Feb 29 23:59:60 2028", {2028, 2, 29, 23, 59, 60}}, // a leap day, a leap second
        {"Fri Mar 05 09:04:07 1993", {1993, 3, 5, 9, 4, 7}},     // a zero for the blank
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LOGENTRY e{};
        ASSERT_TRUE(ParseLogTimeLine(c.line, std::strlen(c.line), &e));
        EXPECT_EQ(std::vector<int>({e.iYear, e.iMonth, e.iDay, e.iHour, e.iMinute, e.iSecond}), c.fields);
    }
    for (const char* line : {
             "Fri Mar 5 09:04:07 1993", // the padding missing
             "Fri Mar  5 09:04:07 1993 ",
             "fri Mar  5 09:04:07 1993",
             "Fri Mrz  5 09:04:07 1993",
             "Sun Feb 29 09:04:07 2027", // no such day
             "Fri Apr 31 09:04:07 1993",
             "Sat Mar  5 09:04:07 1993", // a weekday that is not the date's
             "Mon Feb 29 23:59:60 2028",
             "Fri Mar  0 09:04:07 1993",
             "Fri Mar  5 24:00:00 1993",
             "Fri Mar  5 09:60:07 1993",
             "Fri Mar  5 09:04:61 1993",
             "Fri Mar  5 09-04-07 1993",
             "Fri Mar  5 09:04:07 93",
             "",
         }) {
        LOGENTRY e{};
        EXPECT_FALSE(ParseLogTimeLine(line, std::strlen(line), &e)) << line;
    }
    // A line that is one but for its weekday says which day the date is; no other line does.
    struct Weekday {
        const char* line;
        const char* why; // nullptr: not a line of a wrong weekday
    } const weekdays[] = {
        {"Tue Jan  6 08:00:00 2027", "the weekday Tue does not match 2027-01-06, a Wednesday"},
        {"Mon Feb 29 23:59:60 2028", "the weekday Mon does not match 2028-02-29, a Tuesday"},
        {"Sun Jan  1 00:00:00 2000", "the weekday Sun does not match 2000-01-01, a Saturday"},
        {"Mon Jan  1 00:00:00 0000", "the weekday Mon does not match 0000-01-01, a Saturday"},
        {"Sat Dec 31 23:59:59 9999", "the weekday Sat does not match 9999-12-31, a Friday"},
        {"Fri Mar  5 09:04:07 1993", nullptr}, // its weekday
        {"Sun Feb 29 09:04:07 2027", nullptr}, // no such day
        {"Xyz Mar  5 09:04:07 1993", nullptr},
    };
    for (const Weekday& w : weekdays) {
        SCOPED_TRACE(w.line);
        char why[96] = "";
        EXPECT_EQ(LogTimeLineWrongWeekday(w.line, std::strlen(w.line), why, sizeof why), w.why != nullptr);
        EXPECT_STREQ(why, w.why ? w.why : "");
    }
}

TEST(LogParse, TheSecondLineHoldsTwoCountsOfBytes) {
    struct Case {
        const char* line;
        uint64_t swap, free;
    } const cases[] = {
        {" Swapper: 2097152 bytes, Free: 52428800 bytes", 2097152, 52428800},
        {" Swapper: 0 bytes, Free: 18446744073709551615 bytes", 0, UINT64_MAX},
    };
    for (const Case& c : cases) {
        LOGENTRY e{};
        ASSERT_TRUE(ParseLogCountsLine(c.line, std::strlen(c.line), &e)) << c.line;
        EXPECT_EQ(std::make_pair(e.ulSwapBytes, e.ulFreeBytes), std::make_pair(c.swap, c.free));
    }
    for (const char* line : {
             " Swapper: 0 bytes, Free: 18446744073709551616 bytes", // 2^64
             " Swapper: bytes, Free: 1 bytes",
             " Swapper: -1 bytes, Free: 1 bytes",
             " Swapper: 1 bytes, Free: 1 bytes ",
             "Swapper: 1 bytes, Free: 1 bytes",
             " Swapper: 1 bytes, Free: 1",
             " Swapper: 1 bytes,  Free: 1 bytes",
         }) {
        LOGENTRY e{};
        EXPECT_FALSE(ParseLogCountsLine(line, std::strlen(line), &e)) << line;
    }
}

// Entries and damage as the parser hands them on, one string each: "7 1,2" is an entry that
// begins at line 7, "!7" damage that begins there.
struct Seen {
    std::vector<std::string> items;
    static void Entry(void* pv, const LOGENTRY* e) {
        static_cast<Seen*>(pv)->items.push_back(std::to_string(e->ulLine) + " " +
                                                std::to_string(e->ulSwapBytes) + "," +
                                                std::to_string(e->ulFreeBytes));
    }
    static void Damage(void* pv, uint64_t line, const char* why) {
        static_cast<Seen*>(pv)->items.push_back("!" + std::to_string(line) +
                                                (std::strstr(why, "too long") ? " long" : "") +
                                                (std::strstr(why, "weekday") ? " weekday" : ""));
    }
};

// Splits the text into lines in pieces of `piece` bytes.
std::vector<std::string> Parse(const std::string& text, size_t piece, bool skipFirst = false) {
    Seen seen;
    const LOGSINK sink = {&seen, Seen::Entry, Seen::Damage};
    LOGPARSER parser;
    LogParserStart(&parser, &sink);
    LOGLINES lines;
    LogLinesStart(&lines, &parser, skipFirst);
    for (size_t at = 0; at < text.size(); at += piece)
        LogLinesFeed(&lines, text.data() + at, std::min(piece, text.size() - at));
    LogLinesEnd(&lines);
    return seen.items;
}

const std::string kA = "Fri Mar  5 09:04:07 1993", kA2 = " Swapper: 1 bytes, Free: 2 bytes";
const std::string kB = "Sat Mar  6 10:00:00 1993", kB2 = " Swapper: 3 bytes, Free: 4 bytes";

TEST(LogParse, DamageIsNamedWhereItsEntryBeginsAndTheNextEntryStartsAnew) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> seen;
    } const cases[] = {
        {"CR LF and LF alike, the last line without its end",
         kA + "\r\n" + kA2 + "\r\n" + kB + "\n" + kB2,
         {"1 1,2", "3 3,4"}},
        {"empty lines pass",
         "\r\n" + kA + "\n" + kA2 + "\n\n\n" + kB + "\n" + kB2 + "\n",
         {"2 1,2", "6 3,4"}},
        {"a first line damaged: its second line goes with it",
         "Fri Mar 5 09:04:07\n" + kA2 + "\n" + kB + "\n" + kB2,
         {"!1", "3 3,4"}},
        {"a weekday that is not the date's: its second line goes with it",
         "Sat Mar  5 09:04:07 1993\n" + kA2 + "\n" + kB + "\n" + kB2,
         {"!1 weekday", "3 3,4"}},
        {"a wrong weekday where an entry awaits its second line",
         kA + "\nSun Mar  6 10:00:00 1993\n" + kB2 + "\n" + kB + "\n" + kB2,
         {"!1", "!2 weekday", "4 3,4"}},
        {"a second line damaged", kA + "\n Swapper: x\n" + kB + "\n" + kB2, {"!1", "3 3,4"}},
        {"an entry without its second line, then another", kA + "\n" + kB + "\n" + kB2, {"!1", "2 3,4"}},
        {"the text ends within an entry", kA + "\n" + kA2 + "\n" + kB + "\r\n", {"1 1,2", "!3"}},
        {"a second line alone", kA2 + "\n" + kB + "\n" + kB2, {"!1", "2 3,4"}},
        {"a CR within a line", kA + "\r\r\n" + kA2 + "\n", {"!1"}},
        {"a very long line",
         kA + "\n" + kA2 + "\n" + std::string(200000, 'x') + "\n" + kB + "\n" + kB2,
         {"1 1,2", "!3 long", "4 3,4"}},
        {"a line just too long, ending in CR LF",
         std::string(LOG_LINE_MAX + 1, ' ') + "\r\n" + kB + "\n" + kB2,
         {"!1 long", "2 3,4"}},
        {"a line of the longest length, ending in CR LF",
         std::string(LOG_LINE_MAX, 'y') + "\r\n" + kB + "\n" + kB2,
         {"!1", "2 3,4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t piece : {size_t(1), size_t(7), size_t(65536)}) {
            SCOPED_TRACE(piece);
            EXPECT_EQ(Parse(c.text, piece), c.seen);
        }
    }
    // Read from within the file, the first line is the rest of one cut in two, and the second
    // line of its entry no damage: both left out.
    EXPECT_EQ(Parse("09:04:07 1993\n" + kA2 + "\n" + kB + "\n" + kB2, 5, true),
              (std::vector<std::string>{"3 3,4"}));
}

// talmo --csv as a user runs it: the golden rows of a log with CR LF and LF endings, a damaged
// entry, a wrong weekday and a very long line, each damaged entry on standard error with its line.
class CsvExport : public testing::Test {
  protected:
    std::string Run(const std::vector<std::string>& args, int* status) {
        testsupport::ChildProcess::Options o;
        o.args = args;
        o.cwd = dir.path();
        testsupport::ChildProcess p(std::string(TALMO_BIN_DIR) + "/talmo", o);
        *status = p.Wait(std::chrono::seconds(20)).value_or(-1);
        err = p.Stderr();
        return p.Stdout();
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir.path() + "/" + name, std::ios::binary) << text;
    }
    testsupport::TempDir dir;
    std::string err;
};

TEST_F(CsvExport, PrintsEveryEntryAsARowAndNamesTheDamagedOnes) {
    Write("TALMO.LOG", "Fri Dec 25 14:00:07 2026\r\n Swapper: 2097152 bytes, Free: 52428800 bytes\r\n"
                       "Fri Dec 25 14:00:09 2026\n Swapper: 3145728 bytes, Free: 51380224 bytes\n"
                       "Fri Dec 25 14:00:1\r\n Swapper: 1 bytes, Free: 1 bytes\r\n" +
                           std::string(300000, '#') +
                           "\r\n"
                           "Thu Jan  1 08:00:00 2027\r\n Swapper: 5 bytes, Free: 6 bytes\r\n"
                           "Sat Jan  2 08:05:00 2027\r\n Swapper: 0 bytes, Free: 18446744073709551615 bytes");
    int status = -1;
    EXPECT_EQ(Run({"--csv"}, &status), "time,swap_in_use_bytes,swap_free_bytes\n"
                                       "2026-12-25T14:00:07,2097152,52428800\n"
                                       "2026-12-25T14:00:09,3145728,51380224\n"
                                       "2027-01-02T08:05:00,0,18446744073709551615\n");
    EXPECT_EQ(err, "talmo: TALMO.LOG:5: not the first line of an entry, a date and time such as \"Fri Mar  5 "
                   "09:04:07 1993\"; skipped\n"
                   "talmo: TALMO.LOG:7: a line too long to be part of an entry; skipped\n"
                   "talmo: TALMO.LOG:8: the weekday Thu does not match 2027-01-01, a Friday; skipped\n");
    EXPECT_EQ(status, 0);

    // The same from a file named in either way, from anywhere.
    Write("other.log", "Fri Dec 25 14:00:07 2026\r\n Swapper: 1 bytes, Free: 2 bytes\r\n");
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--csv", dir.path() + "/other.log"},
                                                 std::vector<std::string>{"--csv=other.log"}}) {
        EXPECT_EQ(Run(args, &status), "time,swap_in_use_bytes,swap_free_bytes\n2026-12-25T14:00:07,1,2\n");
        EXPECT_EQ(err, "");
        EXPECT_EQ(status, 0);
    }
}

TEST_F(CsvExport, AFileThatCannotBeReadIsOneLineAndStatusOne) {
    std::filesystem::create_directories(dir.path() + "/folder");
    mkfifo((dir.path() + "/fifo").c_str(), 0600); // nobody writes: reading must not wait for one
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } const cases[] = {
        {{"--csv"}, "talmo: cannot read TALMO.LOG: No such file or directory\n"},
        {{"--csv", "folder"}, "talmo: cannot read folder: it is a folder\n"},
        {{"--csv", "fifo"}, "talmo: cannot read fifo: it is not a regular file\n"},
    };
    for (const Case& c : cases) {
        int status = -1;
        EXPECT_EQ(Run(c.args, &status), "");
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(status, 1);
    }
}

// Rows that cannot be written (a full disk) end the export at the first that fails: one line on
// standard error and status 1, and the rest of the log is not read: its damage at the end unsaid.
TEST_F(CsvExport, StopsAtTheFirstRowThatCannotBeWritten) {
    std::string text;
    for (int i = 0; i < 20000; ++i) // 1.4 MB: many reads of the log
        text += "Fri Dec 25 14:00:07 2026\n Swapper: 2097152 bytes, Free: 52428800 bytes\n";
    Write("TALMO.LOG", text + "damaged at the end\n");
    FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) GTEST_SKIP() << "no /dev/full";
    FILE* errors = std::tmpfile();
    ASSERT_NE(errors, nullptr);
    const std::string log = dir.path() + "/TALMO.LOG";
    EXPECT_EQ(PrintLogCsv(log.c_str(), full, errors), 1);
    std::fclose(full);
    std::rewind(errors);
    char said[512] = "";
    const size_t n = std::fread(said, 1, sizeof said - 1, errors);
    std::fclose(errors);
    EXPECT_EQ(std::string(said, n), "talmo: cannot write the rows of " + log + ": No space left on device\n");
}

// The history's earlier part: the entries of the day before now, in order, each once.
TEST(HistoryFromLog, TakesTheEntriesOfTheLastDayInTheOrderOfTheClock) {
    testsupport::TempDir dir;
    const time_t now = time(nullptr);
    std::string text;
    auto entry = [&](time_t t, uint64_t swap) {
        struct tm tm {};
        localtime_r(&t, &tm);
        char buf[LOG_ENTRY_SIZE];
        text.append(buf, FormatLogEntry(buf, sizeof buf, &tm, swap, 1000000 - swap));
    };
    entry(now - 26 * 3600, 1024); // more than a day ago
    entry(now - 20 * 3600, 2048); // taken
    entry(now - 3600, 4096);      // taken
    entry(now - 7200, 8192);      // the clock went back: left out
    text += "damaged\r\n";
    entry(now - 1800, 16384); // taken
    entry(now + 3600, 32768); // ahead of the clock: left out
    std::ofstream(dir.path() + "/TALMO.LOG", std::ios::binary) << text;

    HISTORY* store = HistoryCreate();
    const LOGLOAD load =
        LoadHistoryFromLog(store, (dir.path() + "/TALMO.LOG").c_str(), int64_t(now) * 1000, nullptr);
    EXPECT_EQ(load.cTaken, 3u);
    EXPECT_EQ(load.cDamaged, 1u);
    EXPECT_EQ(load.ulFirstDamage, 9u);
    std::vector<HISTENTRY> held(8);
    held.resize(HistoryEntries(store, held.data(), held.size()));
    std::vector<uint32_t> swaps;
    for (const HISTENTRY& e : held)
        swaps.push_back(e.figures.aulSwap[HIST_LAST]);
    EXPECT_EQ(swaps, (std::vector<uint32_t>{2, 4, 16}));
    EXPECT_EQ(held.back().llTime, (int64_t(now) - 1800) * 1000);

    const LOGLOAD none =
        LoadHistoryFromLog(store, (dir.path() + "/NONE.LOG").c_str(), int64_t(now) * 1000, nullptr);
    EXPECT_EQ(none.cTaken, 0u) << "no log, no history from it";
    HistoryDestroy(store);
}

} // namespace
