// The swap file's path from CONFIG.SYS on the boot drive of a host folder made for each test.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "case_name.h"
#include "host/hsys.h"
#include "host_sys_fixture.h"
#include "swap_path.h"

namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

class SwapPathHost : public hostfix::TempHost {
  protected:
    // C: is drive_c and the boot drive; CONFIG.SYS holds the given text, byte for byte.
    void WriteConfig(const std::string& text) {
        write("host/drives", "C: drive_c\nboot C:\n");
        write("host/drive_c/CONFIG.SYS", text);
        load();
    }
};

struct ConfigCase {
    const char* pszName;
    std::string text;
    std::string path;
};

void PrintTo(const ConfigCase& c, std::ostream* os) {
    *os << "{" << c.text.size() << " bytes of CONFIG.SYS -> " << testing::PrintToString(c.path) << "}";
}

class SwapPathConfig : public SwapPathHost, public testing::WithParamInterface<ConfigCase> {};

TEST_P(SwapPathConfig, BuildsTheUpperCasePath) {
    WriteConfig(GetParam().text);
    char szPath[SWAP_PATH_SIZE];
    std::memset(szPath, '#', sizeof szPath);
    ASSERT_EQ(QuerySwapPath(szPath, sizeof szPath), szPath);
    ASSERT_NE(std::memchr(szPath, '\0', sizeof szPath), nullptr);
    EXPECT_EQ(std::string(szPath), GetParam().path);
}

std::string Dir(size_t cch) {
    return "d:\\" + std::string(cch - 3, 'a');
}

const std::string kLongLine(3499, 'x');

INSTANTIATE_TEST_SUITE_P(
    Lines, SwapPathConfig,
    testing::Values(
        ConfigCase{"RootDirectory", "SWAPPATH=C:\\\n", "C:\\SWAPPER.DAT"},
        ConfigCase{"BlanksCaseAndFurtherValues", "   swappath = e:\\pagefile 512 2048\n",
                   "E:\\PAGEFILE\\SWAPPER.DAT"},
        ConfigCase{"LastLineWithoutLineFeed", "REM pages\nSWAPPATH=d:\\swap", "D:\\SWAP\\SWAPPER.DAT"},
        ConfigCase{"CrLf", "SWAPPATH=d:\\swap\r\n", "D:\\SWAP\\SWAPPER.DAT"},
        ConfigCase{"TabOrRemBeforeTheKeyword", "\tSWAPPATH=d:\\tab\nREM SWAPPATH=d:\\rem\n",
                   "C:\\SWAPPER.DAT"},
        ConfigCase{"FirstOfTwoLines", "SWAPPATH=d:\\one\nSWAPPATH=e:\\two\n", "D:\\ONE\\SWAPPER.DAT"},
        ConfigCase{"TabInsideTheValue", "SWAPPATH=d:\\a\tb c\n", "D:\\A\tB\\SWAPPER.DAT"},
        ConfigCase{"PrefixTest", "SWAPPATHX = d:\\x\n", "D:\\X\\SWAPPER.DAT"},
        ConfigCase{"AnythingBeforeTheEqualsSign", "SWAPPATH is = d:\\s\n", "D:\\S\\SWAPPER.DAT"},
        ConfigCase{"OnlyBlanksAfterTheEqualsSign", "SWAPPATH=   \nSWAPPATH=d:\\later\n", "\\SWAPPER.DAT"},
        ConfigCase{"OnlyAsciiIsUpperCased", "SWAPPATH=d:\\"s + '\xE4' + "b\n",
                   "D:\\"s + '\xE4' + "B\\SWAPPER.DAT"},
        // No SWAPPATH line: the root of the boot drive.
        ConfigCase{"NoSwapPathLine", "REM nothing here\nSET PATH=C:\\\n", "C:\\SWAPPER.DAT"},
        ConfigCase{"EmptyFile", "", "C:\\SWAPPER.DAT"},
        // A keyword without "=" is skipped and the search goes on.
        ConfigCase{"KeywordWithoutEquals", "SWAPPATH d:\\x\nSWAPPATH=d:\\y\n", "D:\\Y\\SWAPPER.DAT"},
        ConfigCase{"KeywordWithoutEqualsLast", "SWAPPATH d:\\x", "C:\\SWAPPER.DAT"},
        // One read takes 3,499 characters; the rest of a line is examined as a line of its own.
        ConfigCase{"KeywordStartsTheSecondPiece", kLongLine + "SWAPPATH=d:\\cut\n", "D:\\CUT\\SWAPPER.DAT"},
        ConfigCase{"KeywordAcrossTwoPieces", kLongLine.substr(1) + "SWAPPATH=d:\\cut\n", "C:\\SWAPPER.DAT"},
        ConfigCase{"ValueLongerThanAPiece", "SWAPPATH=" + Dir(4000) + "\n", ""},
        // A NUL ends the text of its piece; what follows it up to the line feed is not seen.
        ConfigCase{"NulInTheValue", "SWAPPATH=d:\\sw\0ap\n"s, "D:\\SW\\SWAPPER.DAT"},
        ConfigCase{"NulBeforeTheEqualsSign", "SWAPPATH\0=d:\\x\nSWAPPATH=e:\\y\n"s, "E:\\Y\\SWAPPER.DAT"},
        ConfigCase{"NulInTheKeyword", "SWAP\0PATH=d:\\x\n"s, "C:\\SWAPPER.DAT"},
        // A lone CR ends the line's text: the rest of that read is not looked at.
        ConfigCase{"CrWithoutLf", "SWAPPATH=d:\\swap\rSWAPPATH=e:\\x\r", "D:\\SWAP\\SWAPPER.DAT"},
        ConfigCase{"CrWithoutLfHidesTheNextLine", "REM\rSWAPPATH=d:\\swap\r", "C:\\SWAPPER.DAT"},
        ConfigCase{"EqualsSignAfterCrNotTaken", "SWAPPATH\rX=e:\\x\nSWAPPATH=d:\\swap\n",
                   "D:\\SWAP\\SWAPPER.DAT"},
        // 259 characters fit the host's longest path; one more and the path cannot be found.
        ConfigCase{"LongestDirectory", "SWAPPATH=" + Dir(247) + "\n",
                   "D:\\" + std::string(244, 'A') + "\\SWAPPER.DAT"},
        ConfigCase{"DirectoryTooLong", "SWAPPATH=" + Dir(248) + "\n", ""},
        ConfigCase{"LongestDirectoryWithBackslash", "SWAPPATH=" + Dir(247) + "\\\n",
                   "D:\\" + std::string(244, 'A') + "\\SWAPPER.DAT"},
        ConfigCase{"DirectoryWithBackslashTooLong", "SWAPPATH=" + Dir(248) + "\\\n", ""}),
    testsupport::CaseName());

TEST_F(SwapPathHost, RootOfAnotherBootDrive) {
    write("host/drives", "C: drive_c\nD: drive_d\nboot D:\n");
    write("host/drive_c/CONFIG.SYS", "SWAPPATH=c:\\wrong\n");
    write("host/drive_d/CONFIG.SYS", "REM no swap path\n");
    load();
    EXPECT_EQ(QueryBootDrive(), 4);
    char szPath[SWAP_PATH_SIZE] = "";
    ASSERT_EQ(QuerySwapPath(szPath, sizeof szPath), szPath);
    EXPECT_STREQ(szPath, "D:\\SWAPPER.DAT");
}

TEST_F(SwapPathHost, NoConfigFileLeavesTheBufferUntouchedAndSaysWhy) {
    struct MapCase {
        const char* pszDrives;
        uint8_t bBootDrive;
        std::string why;
    };
    // The second map has no folder drive, so the host cannot name a boot drive.
    const MapCase cases[] = {
        {"C: drive_c\nboot C:\n", 3, "C:\\CONFIG.SYS does not exist, so the swap file's folder is unknown"},
        {"S: swap meminfo\n", 0,
         "there is no boot drive (the drive map " + host +
             "/drives maps no folder drive), so no CONFIG.SYS names the swap file's folder"},
    };
    for (const MapCase& c : cases) {
        mkdir("host/drive_c");
        write("host/drives", c.pszDrives);
        load();
        EXPECT_EQ(QueryBootDrive(), c.bBootDrive) << c.pszDrives;
        char szPath[SWAP_PATH_SIZE] = "untouched";
        char szWhy[400] = "junk";
        EXPECT_EQ(QuerySwapPath(szPath, sizeof szPath, szWhy, sizeof szWhy), nullptr) << c.pszDrives;
        EXPECT_STREQ(szPath, "untouched");
        EXPECT_EQ(szWhy, c.why);
    }
    WriteConfig("SWAPPATH=D:\\" + std::string(300, 'a') + "\n");
    char szPath[SWAP_PATH_SIZE];
    char szWhy[400] = "junk";
    ASSERT_EQ(QuerySwapPath(szPath, sizeof szPath, szWhy, sizeof szWhy), szPath);
    EXPECT_STREQ(szPath, "");
    EXPECT_STREQ(szWhy, "the SWAPPATH line of C:\\CONFIG.SYS names a folder too long for a drive path");
}

// CONFIG.SYS is read once, and both its readers, the SWAPPATH line's and the SET lines', read
// that text: a SET line too long to take is passed over, said once, and a later change of the
// file is not seen until the host is loaded again.
TEST_F(SwapPathHost, TheTextReadOnceGivesTheSwapPathAndTheSetLines) {
    std::string text;
    unsigned lines = 0;
    for (; text.size() <= (size_t(900) << 10); ++lines)
        text += "REM " + std::string(200, '-') + "\r\n";
    text += "SET DPATH=" + std::string(70 * 1024, 'x') + "\r\n"; // longer than a SET line may be
    text += "SWAPPATH=D:\\LATE\r\nSET DPATH=C:\\LATE\r\n";
    ASSERT_LE(text.size(), size_t(1) << 20);
    hostfix::ScopedEnv no_dpath("DPATH", nullptr);
    WriteConfig(text);
    testing::internal::CaptureStderr();
    ASSERT_EQ(hsys_init(), 0);
    write("host/drive_c/CONFIG.SYS", "SWAPPATH=E:\\NEW\r\nSET DPATH=C:\\NEW\r\n");
    char szPath[SWAP_PATH_SIZE] = "";
    ASSERT_EQ(QuerySwapPath(szPath, sizeof szPath), szPath);
    EXPECT_STREQ(szPath, "D:\\LATE\\SWAPPER.DAT");
    for (int i = 0; i < 2; ++i) {
        char buf[64] = "";
        EXPECT_EQ(hsys_getenv("DPATH", buf, sizeof buf), 0);
        EXPECT_STREQ(buf, "C:\\LATE");
    }
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string line = "talmo: " + host + "/drive_c/CONFIG.SYS:" + std::to_string(lines + 1) +
                             ": the SET line of DPATH is longer than 64 KiB; ignored\n";
    EXPECT_EQ(err, line);
    load();
    ASSERT_EQ(QuerySwapPath(szPath, sizeof szPath), szPath);
    EXPECT_STREQ(szPath, "E:\\NEW\\SWAPPER.DAT") << "a new process reads the new file";
}

// A CONFIG.SYS of more than 1 MiB, here a sparse one with its lines at the end, is not read at
// all: said once with its size, it sets nothing and names no swap path, at once.
TEST_F(SwapPathHost, AFileLargerThanTheBoundIsNotReadAndSaysItsSize) {
    const std::string tail = "\r\nSET DPATH=C:\\VEM\r\nSWAPPATH=D:\\END\r\n";
    struct SizeCase {
        uint64_t bytes;
        bool read;
    };
    const SizeCase cases[] = {
        {uint64_t(1) << 20, true}, {(uint64_t(1) << 20) + 1, false}, {uint64_t(1) << 30, false}};
    hostfix::ScopedEnv no_dpath("DPATH", nullptr);
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        WriteConfig("");
        {
            std::ofstream out(host + "/drive_c/CONFIG.SYS", std::ios::binary);
            out.seekp(std::streamoff(c.bytes - tail.size()));
            out << tail;
        }
        ASSERT_EQ(fs::file_size(host + "/drive_c/CONFIG.SYS"), c.bytes);
        testing::internal::CaptureStderr();
        char buf[64] = "";
        char szPath[SWAP_PATH_SIZE] = "untouched";
        char szWhy[400] = "";
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(hsys_getenv("DPATH", buf, sizeof buf), c.read ? 0 : HFS_ERR_NOT_FOUND);
            EXPECT_EQ(QuerySwapPath(szPath, sizeof szPath, szWhy, sizeof szWhy), c.read ? szPath : nullptr);
        }
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string size =
            std::to_string(c.bytes) + " bytes, more than the 1 MiB a CONFIG.SYS may have";
        if (c.read) {
            EXPECT_STREQ(buf, "C:\\VEM");
            EXPECT_STREQ(szPath, "D:\\END\\SWAPPER.DAT");
            EXPECT_EQ(err, "");
        } else {
            EXPECT_STREQ(szPath, "untouched");
            EXPECT_EQ(std::string(szWhy),
                      "C:\\CONFIG.SYS is " + size + ", so the swap file's folder is unknown");
            EXPECT_EQ(err, "talmo: " + host + "/drive_c/CONFIG.SYS: it is " + size +
                               "; none of its lines is read\n");
        }
    }
}

// Without a SWAPPATH line the swap file is looked for in the root of the boot drive, and the
// reason names CONFIG.SYS with its place, which ends the program when the file is not there.
TEST_F(SwapPathHost, WithoutASwapPathLineTheReasonNamesTheFile) {
    const char* const configs[] = {"SET DPATH=C:\\VEM\r\n", "", "REM SWAPPATH=D:\\\r\n\tSWAPPATH=D:\\\r\n",
                                   "SWAPPATH D:\\\r\n"};
    for (const char* config : configs) {
        SCOPED_TRACE(config);
        WriteConfig(config);
        char szPath[SWAP_PATH_SIZE] = "";
        char szWhy[400] = "";
        ASSERT_EQ(QuerySwapPath(szPath, sizeof szPath, szWhy, sizeof szWhy), szPath);
        EXPECT_STREQ(szPath, "C:\\SWAPPER.DAT");
        EXPECT_EQ(std::string(szWhy), "C:\\CONFIG.SYS (" + host +
                                          "/drive_c/CONFIG.SYS) has no SWAPPATH line, so the swap file is "
                                          "looked for in the root of C:");
    }
    WriteConfig("SWAPPATH=C:\\\r\n");
    char szPath[SWAP_PATH_SIZE] = "";
    char szWhy[400] = "junk";
    ASSERT_EQ(QuerySwapPath(szPath, sizeof szPath, szWhy, sizeof szWhy), szPath);
    EXPECT_STREQ(szWhy, "") << "a SWAPPATH line naming the root is no reason to tell";
}

// A caller's buffer smaller than the host's longest path: the whole path fits or none of it.
TEST(ReadSwapPath, SmallBuffersNeverOverflow) {
    struct BufferCase {
        const char* pszConfig;
        size_t cbPath;
        const char* pszPath;
    };
    const BufferCase cases[] = {
        {"SWAPPATH=d:\\swap\n", 20, "D:\\SWAP\\SWAPPER.DAT"},
        {"SWAPPATH=d:\\swap\n", 19, ""},
        {"SWAPPATH=d:\\swap\n", 4, ""},
        {"REM\n", 15, "C:\\SWAPPER.DAT"},
        {"REM\n", 14, ""},
        {"REM\n", 1, ""},
    };
    for (const BufferCase& c : cases) {
        char block[64];
        std::memset(block, '#', sizeof block);
        char config[32];
        std::strcpy(config, c.pszConfig);
        FILE* pFile = fmemopen(config, std::strlen(config), "r");
        ASSERT_NE(pFile, nullptr);
        EXPECT_EQ(ReadSwapPath(pFile, 3, block, c.cbPath), block);
        std::fclose(pFile);
        EXPECT_STREQ(block, c.pszPath) << c.pszConfig << c.cbPath;
        for (size_t i = c.cbPath; i < sizeof block; i++)
            ASSERT_EQ(block[i], '#') << c.cbPath;
    }
}

TEST(ScanSwapPathLine, ReportsWhetherTheLineDecides) {
    struct LineCase {
        const char* pszLine;
        size_t cbDir;
        int rc;
        const char* pszDir;
    };
    const LineCase cases[] = {
        {"SWAPPATH=d:\\swap 512\r\n", 8, SWAP_LINE_FOUND, "d:\\swap"},
        {"SWAPPATH=d:\\swap\n", 7, SWAP_LINE_TOO_LONG, ""},
        {"SWAPPATH=\n", 1, SWAP_LINE_FOUND, ""},
        {"SWAPPATH", 8, SWAP_LINE_SKIP, ""},
        {"SWAPPAT", 8, SWAP_LINE_SKIP, ""},
        {"", 8, SWAP_LINE_SKIP, ""},
    };
    for (const LineCase& c : cases) {
        char szDir[16];
        std::memset(szDir, '#', sizeof szDir);
        szDir[sizeof szDir - 1] = '\0';
        EXPECT_EQ(ScanSwapPathLine(c.pszLine, szDir, c.cbDir), c.rc) << c.pszLine;
        if (c.rc == SWAP_LINE_SKIP) {
            EXPECT_EQ(szDir[0], '#') << c.pszLine;
        } else {
            EXPECT_STREQ(szDir, c.pszDir) << c.pszLine;
            EXPECT_EQ(szDir[c.cbDir], '#') << c.pszLine;
        }
    }
}

} // namespace
