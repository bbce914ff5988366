// Tests of profiles: the text format read and written, names, reads, opening, several handles.
#include <sys/stat.h>

#include <thread>

#include "host_profile_fixture.h"

using proffix::Profile;
using proffix::run_of_bytes;
using proffix::value;
using proffix::write;

namespace {

// Adds nothing to the shared fixture; TEST_F takes the suite's name from the class, so this gives
// the tests here a suite of their own.
class ProfileTest : public proffix::ProfileDir {};

using Values = std::vector<std::pair<std::string, std::string>>; // "app/key" -> bytes

// Names are split at the first slash, so an application name in these tables cannot contain one;
// "/k2" means an empty application name and "A/" an empty key. A name without a slash would be
// used whole for both parts. An absent value is nullopt, which differs from a value that is
// present and empty.
void expect_values(HPROFILE prof, const Values& present, const std::vector<std::string>& absent) {
    for (const auto& [name, bytes] : present) {
        const size_t slash = name.find('/');
        EXPECT_EQ(value(prof, name.substr(0, slash).c_str(), name.substr(slash + 1).c_str()), bytes) << name;
    }
    for (const std::string& name : absent) {
        const size_t slash = name.find('/');
        EXPECT_EQ(value(prof, name.substr(0, slash).c_str(), name.substr(slash + 1).c_str()), std::nullopt)
            << name;
    }
}

} // namespace

// ---- Reading ----

TEST_F(ProfileTest, ReadsAHandWrittenFile) {
    // The byte-order mark has to be dropped before the first line is judged, or that comment would
    // count as damage. Blanks around names and values go, blanks inside a name stay, and digit
    // pairs may be separated by spaces or tabs. The last line has no line end and still counts.
    Profile prof = open_text("\xEF\xBB\xBF; Talmo settings, written by hand\r\n"
                             "   # an indented comment\r\n"
                             "\r\n"
                             "[Talmo]\r\n"
                             "Window = 0a000000 14000000\r\n"
                             "  Font Name  =  38 2E 48 65\t6c 76  \r\n"
                             "Empty =\r\n"
                             "Beep = 01\r\n"
                             "Beep = 02\r\n"
                             "\t[ Other App ]  \r\n"
                             "x=FF\r\n"
                             "[Talmo]\r\n"
                             "Late = 7f");
    ASSERT_TRUE(prof);
    // Bytes keep the order in which they are written, with no swapping: 0a000000 is 0a 00 00 00.
    // The explicit length is needed because the literal holds zero bytes. The absent names show
    // that letter case matters, that blanks in the name asked for are not trimmed, and that the
    // second [Talmo] ends the section of Other App.
    expect_values(prof.get(),
                  {{"Talmo/Window", std::string("\x0a\0\0\0\x14\0\0\0", 8)},
                   {"Talmo/Font Name", "8.Helv"},
                   {"Talmo/Empty", ""},
                   {"Talmo/Beep", "\x02"}, // the last line of a key counts
                   {"Other App/x", "\xff"},
                   {"Talmo/Late", "\x7f"}}, // a section may come back
                  {"talmo/Window", "Talmo/window", "Other App/Late", "Talmo/ Font Name"});
}

TEST_F(ProfileTest, SkipsEachDamagedLineWithOneWarning) {
    // A blank may stand between bytes but not inside one: "0 1" has an even number of digits and
    // is still bad. Lines under a dropped section go with it silently: in the [B case neither k2
    // nor the line "bad" brings a warning of its own.
    struct Case {
        const char* text;
        unsigned line;
        const char* warning;
        Values present;
        std::vector<std::string> absent;
    } const cases[] = {
        {"[A]\nk1 = 01\nk2 = 0g\nk3 = 03\n",
         3,
         "bad hexadecimal value; line ignored",
         {{"A/k1", "\x01"}, {"A/k3", "\x03"}},
         {"A/k2"}},
        {"[A]\nk1 = 01\nk2 = 0 1\n", 3, "bad hexadecimal value; line ignored", {{"A/k1", "\x01"}}, {"A/k2"}},
        {"[A]\r\nk1 = 01\r\nk2 = 012\r\nk3 = 03\r\n",
         3,
         "odd number of hexadecimal digits; line ignored",
         {{"A/k1", "\x01"}, {"A/k3", "\x03"}},
         {"A/k2"}},
        {"k0 = 01\n[A]\nk1 = 01\n",
         1,
         "value outside any section; line ignored",
         {{"A/k1", "\x01"}},
         {"A/k0"}},
        {"[A]\njunk line\nk1 = 01\n",
         2,
         "neither a section nor a value; line ignored",
         {{"A/k1", "\x01"}},
         {}},
        {"[A]\n = 01\nk1 = 01\n", 2, "empty key name; line ignored", {{"A/k1", "\x01"}}, {"A/"}},
        {"[A]\na]b = 01\nk1 = 01\n", 2, "bad key name; line ignored", {{"A/k1", "\x01"}}, {"A/a]b"}},
        {"[A]\nk\x01 = 01\nk1 = 01\n", 2, "bad key name; line ignored", {{"A/k1", "\x01"}}, {"A/k\x01"}},
        // A damaged section line drops its section: its values do not slip into the one before.
        {"[A]\nk1 = 01\n[  ]\nk2 = 02\n[B]\nk3 = 03\n",
         3,
         "empty application name; section ignored",
         {{"A/k1", "\x01"}, {"B/k3", "\x03"}},
         {"A/k2", "/k2"}},
        {"[A]\nk1 = 01\n[B\nk2 = 02\nbad\n",
         3,
         "section line without ']'; section ignored",
         {{"A/k1", "\x01"}},
         {"A/k2", "B/k2"}},
        {"[A]\nk1 = 01\n[B] x\nk2 = 02\n[C]\nk3 = 03",
         3,
         "text after ']' in section line; section ignored",
         {{"A/k1", "\x01"}, {"C/k3", "\x03"}},
         {"A/k2", "B/k2"}},
        {"[A]\nk1 = 01\n[B=C]\nk2 = 02\n",
         3,
         "bad application name; section ignored",
         {{"A/k1", "\x01"}},
         {"A/k2", "B=C/k2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string err;
        Profile prof = open_text(c.text, &err);
        ASSERT_TRUE(prof);
        // The whole of the output is compared, so a second warning, or one with another line
        // number, fails the case.
        EXPECT_EQ(err, "talmo: " + file() + ":" + std::to_string(c.line) + ": " + c.warning + "\n");
        expect_values(prof.get(), c.present, c.absent);
    }
}

TEST_F(ProfileTest, CountsTheWarningsOfAFileOfGarbageInOneLine) {
    std::string text = "[A]\nk = 01\n";
    for (int i = 0; i < 100; ++i)
        text += "garbage\n";
    std::string err;
    Profile prof = open_text(text, &err);
    ASSERT_TRUE(prof);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 21) << err;
    EXPECT_NE(err.find("talmo: " + file() + ":22: neither"), std::string::npos) << err;
    EXPECT_NE(err.find("talmo: " + file() + ": 80 more damaged lines ignored\n"), std::string::npos) << err;
    EXPECT_EQ(value(prof.get(), "A", "k"), "\x01");
}

// Damage is told once a process: the same file opened again, or saved through another handle,
// says nothing more; damage that was not there before is told.
TEST_F(ProfileTest, TellsEachDamagedLineOnce) {
    std::string err;
    Profile first = open_text("[A]\nk = zz\nj = 01\n", &err);
    ASSERT_TRUE(first);
    EXPECT_EQ(err, "talmo: " + file() + ":2: bad hexadecimal value; line ignored\n");
    Profile again = open_text("[A]\nk = zz\nj = 01\n");
    ASSERT_TRUE(again);
    testing::internal::CaptureStderr();
    EXPECT_EQ(write(again.get(), "A", "j", "\x02"), HPROF_OK);
    EXPECT_EQ(write(first.get(), "A", "n", "\x03"), HPROF_OK); // re-reads the file the other saved
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    Profile changed = open_text("[A]\nk = zz\nj = 0\n", &err);
    EXPECT_EQ(err, "talmo: " + file() + ":3: odd number of hexadecimal digits; line ignored\n");
}

// ---- Writing ----

TEST_F(ProfileTest, WritesTheDocumentedLayoutAndKeepsTheRestOfTheFile) {
    // Values are written in lower-case digits, four bytes to a group, so nine bytes give two full
    // groups and "08". Lines that are not the key's own keep their text, as "m = 0A" does with its
    // capital, and only their line ends change. When a key has several lines, the new value takes
    // the place of the last one and the others go, even if they are damaged; a line of the same
    // key under another application stays.
    struct Case {
        const char* name;
        std::string before;
        const char* app;
        const char* key;
        std::string bytes;
        std::string after;
    } const cases[] = {
        {"empty file", "", "A", "x", run_of_bytes(9), "[A]\nx = 00010203 04050607 08\n"},
        {"empty value", "[A]\nx = 01\n", "A", "y", "", "[A]\nx = 01\ny =\n"},
        {"comments, damage and order kept; line ends become LF",
         "; c\r\n[A]\r\nk = FF 00\r\nbad line\r\n\r\n# d\r\n[B]\r\nm = 0A\r\n", "A", "k", "\x01",
         "; c\n[A]\nk = 01\nbad line\n\n# d\n[B]\nm = 0A\n"},
        {"a new key follows the application's last value", "[A]\nk = 01\n; about B\n[B]\nm = 01\n", "A", "n",
         "\x02", "[A]\nk = 01\nn = 02\n; about B\n[B]\nm = 01\n"},
        {"... in its last section", "[A]\nk = 01\n[B]\nm = 01\n[A]\nj = 02\n\n", "A", "n", "\x03",
         "[A]\nk = 01\n[B]\nm = 01\n[A]\nj = 02\nn = 03\n\n"},
        {"a new application goes last after one blank line", "[A]\nk = 01", "B", "m", "\x01",
         "[A]\nk = 01\n\n[B]\nm = 01\n"},
        {"... and no second one", "[A]\nk = 01\n\n", "B", "m", "\x01", "[A]\nk = 01\n\n[B]\nm = 01\n"},
        {"earlier lines of the key go", "[A]\nk = 01\nj = 05\n[B]\nk = 07\n[A]\nk = 02\n", "A", "k", "\x03",
         "[A]\nj = 05\n[B]\nk = 07\n[A]\nk = 03\n"},
        {"a value under a damaged section is no value", "[A]\n[B\nk = 01\n", "A", "k", "\x05",
         "[A]\nk = 05\n[B\nk = 01\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[A]\nk = 01\n", "A", "k", "\x02", "\xEF\xBB\xBF[A]\nk = 02\n"},
        {"a damaged value of the key gives its place", "[A]\nk = 0g\nj = 01\nk = 1\n[B]\nk = zz\n", "A", "k",
         "\x05", "[A]\nj = 01\nk = 05\n[B]\nk = zz\n"},
        {"... and goes beside a good one", "[A]\nk = zz\nk = 01\n", "A", "k", "\x02", "[A]\nk = 02\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the warnings the damaged cases cause on opening; their wording is the subject of
        // SkipsEachDamagedLineWithOneWarning.
        std::string err;
        Profile prof = open_text(c.before, &err);
        ASSERT_TRUE(prof);
        std::string why;
        ASSERT_EQ(write(prof.get(), c.app, c.key, c.bytes, &why), HPROF_OK) << why;
        EXPECT_EQ(why, "");
        // The file and the open handle are both checked, since a save has to bring the handle's
        // values into step with the text it wrote.
        EXPECT_EQ(proffix::slurp(file()), c.after);
        EXPECT_EQ(value(prof.get(), c.app, c.key), c.bytes);
    }
}

// Several values in one save: all of them in one replace, the later of a key given twice; one
// bad name fails the save, and the file and the handle stay as they were.
TEST_F(ProfileTest, WritesSeveralValuesInOneReplaceOrNone) {
    Profile prof = open_text("[A]\nk = 01\n");
    ASSERT_TRUE(prof);
    // A/k comes twice and the later 04 must win, at the place the old line had. B does not exist
    // yet and goes to the end after a blank line.
    const HprofValue values[] = {{"A", "k", "\x02", 1}, {"B", "m", "\x03", 1}, {"A", "k", "\x04", 1}};
    ASSERT_EQ(hprof_write_values(prof.get(), values, 3, nullptr, 0), HPROF_OK);
    const std::string saved = proffix::slurp(file());
    EXPECT_EQ(saved, "[A]\nk = 04\n\n[B]\nm = 03\n");
    // Nothing but the profile may remain in the folder, so a helper file used for the replace
    // would show up here.
    EXPECT_EQ(proffix::entries(dir()), std::vector<std::string>{"TALMO.INI"});

    // The good value stands before the bad name: a save that applied values one by one would
    // already have put 05 into the file or the handle when it met "a=b".
    const HprofValue bad[] = {{"A", "k", "\x05", 1}, {"A", "a=b", "\x06", 1}};
    char why[300] = "";
    EXPECT_EQ(hprof_write_values(prof.get(), bad, 2, why, sizeof why), HPROF_ERR_BAD_NAME);
    EXPECT_NE(std::string(why).find("key name \"a=b\""), std::string::npos) << why;
    EXPECT_EQ(proffix::slurp(file()), saved);
    EXPECT_EQ(value(prof.get(), "A", "k"), "\x04");
}

TEST_F(ProfileTest, ValuesReadBackByteForByteBesideOtherApplications) {
    const std::string every_byte = run_of_bytes(256);
    std::string record = run_of_bytes(140, 0xf0);
    // These bytes have a meaning in the text format or end a C string. As values travel in
    // hexadecimal, they must come back like any others.
    record[7] = '\n', record[8] = ']', record[9] = '=', record[10] = '\0';
    {
        // The block closes this handle before the file is opened again, so the values checked
        // below can come only from the file.
        Profile prof = open_text("; keep me\n[Other]\na = 0102\n# and me\n[Talmo]\nold = ff\n");
        ASSERT_TRUE(prof);
        ASSERT_EQ(write(prof.get(), "Talmo", "All", every_byte), HPROF_OK);
        ASSERT_EQ(write(prof.get(), "Talmo", "Record", record), HPROF_OK);
        ASSERT_EQ(write(prof.get(), "New", "k", "\x10"), HPROF_OK);
        ASSERT_EQ(write(prof.get(), "Talmo", "Record", record), HPROF_OK); // unchanged: no rewrite needed
        EXPECT_EQ(value(prof.get(), "Talmo", "All"), every_byte);
    }
    // A silent opening shows that the file holds no line the reader would call damaged, those
    // written by the saves included.
    testing::internal::CaptureStderr();
    Profile prof = open();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(prof);
    expect_values(prof.get(),
                  {{"Talmo/All", every_byte},
                   {"Talmo/Record", record},
                   {"New/k", "\x10"},
                   {"Other/a", "\x01\x02"},
                   {"Talmo/old", "\xff"}},
                  {});
    const std::string text = proffix::slurp(file());
    // rfind with position 0 tests for a prefix. The lines that were there keep their text and
    // order, and the new key follows the application's last value.
    EXPECT_EQ(text.rfind("; keep me\n[Other]\na = 0102\n# and me\n[Talmo]\nold = ff\nAll = 00010203 ", 0), 0u)
        << text;
}

TEST_F(ProfileTest, RefusesNamesThatWouldNotReadBack) {
    Profile prof = open_text("[A]\nk = 01\n");
    ASSERT_TRUE(prof);
    const std::string before = proffix::slurp(file());
    // Kept for its inode number: a save replaces the file by another, so a changed number betrays
    // a rewrite even when the bytes are the same.
    struct stat st0;
    ASSERT_EQ(::stat(file().c_str(), &st0), 0);
    // Blanks at either end would be trimmed on reading, while ']', '=' and control characters
    // would damage the line. A key starting with ';' or '#' would read as a comment, one starting
    // with '[' as a section. An application name may start with '#' or '[', because it stands
    // inside brackets.
    struct Case {
        const char* app;
        const char* key;
    } const refused[] = {
        {"", "k"},      {" A", "k"}, {"A\t", "k"}, {"a]b", "k"}, {"a=b", "k"}, {"a\nb", "k"},
        {"a\x7f", "k"}, {"A", ""},   {"A", " k"},  {"A", "k "},  {"A", "k]"},  {"A", "k=v"},
        {"A", "k\r"},   {"A", ";k"}, {"A", "#k"},  {"A", "[k"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(c.app) + "/" + c.key);
        std::string why;
        EXPECT_EQ(write(prof.get(), c.app, c.key, "\x01", &why), HPROF_ERR_BAD_NAME);
        EXPECT_NE(why.find("cannot save " + file() + ": "), std::string::npos) << why;
    }
    struct stat st1;
    ASSERT_EQ(::stat(file().c_str(), &st1), 0);
    EXPECT_EQ(st1.st_ino, st0.st_ino) << "the file was rewritten";
    EXPECT_EQ(proffix::slurp(file()), before);

    // Odd names that the format does carry.
    const Case accepted[] = {{"#not a comment", "a[b;c#"},
                             {"[x", "k; v"},
                             {"\xc3\x9c"
                              "ber",
                              "cl\xc3\xa9"}};
    // The application's name serves as the value, so a value filed under the wrong name is
    // noticed. The literal above is split after \x9c because 'b' and 'e' are hexadecimal digits
    // and would otherwise be taken into the escape.
    for (const Case& c : accepted)
        ASSERT_EQ(write(prof.get(), c.app, c.key, c.app), HPROF_OK) << c.app;
    // Opened anew from the text, so that the names have to pass through the reader and do not come
    // from the first handle's memory.
    Profile again = open_text(proffix::slurp(file()));
    for (const Case& c : accepted)
        EXPECT_EQ(value(again.get(), c.app, c.key), c.app) << c.app;
}

TEST_F(ProfileTest, RefusesAProfileThatWouldGrowTooLarge) {
    Profile prof = open_text("");
    ASSERT_TRUE(prof);
    std::string why;
    // A byte takes two digits in the file. Half the limit plus one is 2097153 bytes, whose digits
    // alone need 4194306 characters, 2 more than allowed. Exactly half fills the limit with digits
    // and leaves no room for the section line, the key and the blanks.
    EXPECT_EQ(write(prof.get(), "A", "big", std::string(HPROF_MAX_FILE / 2 + 1, 'x'), &why),
              HPROF_ERR_TOO_LARGE);
    EXPECT_EQ(why, "cannot save " + file() + ": the profile would be larger than 4194304 bytes");
    // Just under the limit in bytes, over it as text.
    EXPECT_EQ(write(prof.get(), "A", "big", std::string(HPROF_MAX_FILE / 2, 'x'), &why), HPROF_ERR_TOO_LARGE);
    // The file was empty when opened and must still be so: a refused save may not leave part of
    // the value behind.
    EXPECT_EQ(proffix::slurp(file()), "");
}

// ---- The interface ----

TEST_F(ProfileTest, ReadCopiesAtMostTheBufferAndTellsTheFullLength) {
    Profile prof = open_text("[A]\nk = 00010203 04050607 0809\n");
    ASSERT_TRUE(prof);
    unsigned char buf[8];
    // The filling shows any byte written past the 4 allowed, and 99 shows that the length is
    // really set.
    std::fill(std::begin(buf), std::end(buf), 0xee);
    size_t found = 99;
    EXPECT_EQ(hprof_read(prof.get(), "A", "k", buf, 4, &found), HPROF_OK);
    EXPECT_EQ(found, 10u);
    const unsigned char expected[8] = {0, 1, 2, 3, 0xee, 0xee, 0xee, 0xee};
    EXPECT_TRUE(std::equal(std::begin(buf), std::end(buf), expected));

    // No buffer with size 0 is a valid way to ask for the length alone, while no buffer with a
    // size of 4 is refused below.
    EXPECT_EQ(hprof_read(prof.get(), "A", "k", nullptr, 0, &found), HPROF_OK);
    EXPECT_EQ(found, 10u);
    // A missing value sets the length to 0, so the 10 of the call before does not linger. The
    // length pointer itself may be null, as the next read shows.
    EXPECT_EQ(hprof_read(prof.get(), "A", "nothing", buf, sizeof buf, &found), HPROF_ERR_NOT_FOUND);
    EXPECT_EQ(found, 0u);
    EXPECT_EQ(hprof_read(prof.get(), "B", "k", buf, sizeof buf, nullptr), HPROF_ERR_NOT_FOUND);
    EXPECT_EQ(hprof_read(prof.get(), "A", "k", nullptr, 4, &found), HPROF_ERR_INVALID_PARAMETER);
    EXPECT_EQ(hprof_read(nullptr, "A", "k", buf, sizeof buf, &found), HPROF_ERR_INVALID_PARAMETER);
    EXPECT_EQ(hprof_read(prof.get(), nullptr, "k", buf, sizeof buf, &found), HPROF_ERR_INVALID_PARAMETER);
    EXPECT_EQ(hprof_write(prof.get(), "A", "k", nullptr, 1, nullptr, 0), HPROF_ERR_INVALID_PARAMETER);
    // Null bytes with length 0 store an empty value, which then counts as present; with length 1,
    // just above, they are an error.
    EXPECT_EQ(hprof_write(prof.get(), "A", "z", nullptr, 0, nullptr, 0), HPROF_OK);
    EXPECT_EQ(value(prof.get(), "A", "z"), "");
    EXPECT_EQ(hprof_close(nullptr), HPROF_ERR_INVALID_PARAMETER);
}

TEST_F(ProfileTest, OpenCreatesAMissingFileAtOnceOrSaysWhyNot) {
    std::string why;
    {
        // Nothing is written through this handle, so the empty file found below was created by the
        // opening itself.
        Profile prof = open("NEW.INI", &why);
        ASSERT_TRUE(prof) << why;
        EXPECT_EQ(why, "");
        struct stat st;
        ASSERT_EQ(::stat(file("NEW.INI").c_str(), &st), 0);
        EXPECT_EQ(st.st_size, 0);
        EXPECT_EQ(hprof_read(prof.get(), "A", "k", nullptr, 0, nullptr), HPROF_ERR_NOT_FOUND);
    }
    ASSERT_EQ(::mkdir(file("folder").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(file("FIFO.INI").c_str(), 0644), 0); // no writer: an open that blocks hangs here
    // One byte over the limit. A text of semicolons is a single comment and no damage, so the size
    // is the one thing to object to.
    proffix::put(file("HUGE.INI"), std::string(HPROF_MAX_FILE + 1, ';'));
    // A path where nothing exists fails in creating the file, here for want of its folder. A path
    // that leads to something unsuitable fails in reading it, and the message names what was found
    // there.
    struct Case {
        std::string path;
        std::string why;
    } const cases[] = {
        {file("none/TALMO.INI"), "cannot create " + file("none/TALMO.INI") + ": No such file or directory"},
        {file("folder"), "cannot read " + file("folder") + ": it is a folder, not a regular file"},
        {file("FIFO.INI"), "cannot read " + file("FIFO.INI") + ": it is a FIFO, not a regular file"},
        {"/dev/zero", "cannot read /dev/zero: it is a device, not a regular file"},
        {file("HUGE.INI"), file("HUGE.INI") + " is too large for a profile (4194305 bytes, at most 4194304)"},
        {"", "no profile path given"},
    };
    for (const Case& c : cases) {
        // Filled beforehand, so that a failed opening that left no reason would be noticed.
        char buf[512] = "unchanged";
        EXPECT_EQ(hprof_open(c.path.c_str(), buf, sizeof buf), nullptr);
        EXPECT_EQ(std::string(buf), c.why);
    }
    // Room for 7 characters and the closing zero: the reason is cut to fit and still ends as a
    // string. The call after it shows that a caller may also pass no buffer at all.
    char small[8];
    EXPECT_EQ(hprof_open(file("none/X").c_str(), small, sizeof small), nullptr);
    EXPECT_STREQ(small, "cannot ");
    EXPECT_EQ(hprof_open(nullptr, nullptr, 0), nullptr);
}

TEST_F(ProfileTest, HandlesKeepTheValuesOthersSavedMeanwhile) {
    // Both handles read the file while it is empty. A save that wrote out just what its own handle
    // knew would lose what the other had saved since.
    Profile first = open_text("");
    Profile second = open();
    ASSERT_TRUE(first && second);
    ASSERT_EQ(write(first.get(), "A", "x", "\x01"), HPROF_OK);
    ASSERT_EQ(write(second.get(), "B", "y", "\x02"), HPROF_OK); // second had read the file empty
    // Changes the file without going through a handle, as an editor would. The next save through
    // first has to pick up section C and keep the comment.
    proffix::put(file(), proffix::slurp(file()) + "; added by hand\n[C]\nz = 03\n");
    ASSERT_EQ(write(first.get(), "A", "w", "\x04"), HPROF_OK);
    Profile third = open();
    expect_values(third.get(), {{"A/x", "\x01"}, {"B/y", "\x02"}, {"C/z", "\x03"}, {"A/w", "\x04"}}, {});
    EXPECT_NE(proffix::slurp(file()).find("; added by hand\n"), std::string::npos);

    // Threads saving through two handles of the file and sharing one of them.
    constexpr int k_writes = 15;
    const auto key = [](int i) {
        std::string name = "k";
        name += std::to_string(i);
        return name;
    };
    // Values are the single bytes 0 to 14, so the first one is a zero byte and needs the string's
    // explicit length.
    auto writer = [&key](HPROFILE prof, const char* app) {
        for (int i = 0; i < k_writes; ++i)
            EXPECT_EQ(write(prof, app, key(i).c_str(), std::string(1, char(i))), HPROF_OK);
    };
    // t2 and t3 share one handle, which tests the order kept inside a handle; t1 uses the other,
    // which tests two handles working on one file. Each thread has an application of its own, so
    // no save may legitimately replace another's value.
    std::thread t1(writer, first.get(), "T1"), t2(writer, second.get(), "T2"), t3(writer, second.get(), "T3");
    t1.join(), t2.join(), t3.join();
    // Opened after the threads are joined, so it reads the finished file. All 3 * 15 = 45 values
    // must be there; one missing means that a save overwrote another's work.
    Profile last = open();
    for (const char* app : {"T1", "T2", "T3"})
        for (int i = 0; i < k_writes; ++i)
            EXPECT_EQ(value(last.get(), app, key(i).c_str()), std::string(1, char(i))) << app << i;
}
