// Test fixture of the profile store: a fresh folder, its files, and handles that close themselves.
#pragma once

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.h"
#include "host/hprofile.h"

namespace proffix {

// Lets a unique_ptr own a profile handle. A failed close is reported as a test failure, and
// unique_ptr does not call the deleter for null, so a failed open closes nothing.
struct Closer {
    void operator()(HprofRec* prof) const { EXPECT_EQ(hprof_close(prof), HPROF_OK); }
};
using Profile = std::unique_ptr<HprofRec, Closer>;

// The whole value, or nullopt when hprof_read finds none.
inline std::optional<std::string> value(HPROFILE prof, const char* app, const char* key) {
    // Two reads: the first, without a buffer, asks for the length, the second fetches that many
    // bytes.
    size_t size = 0;
    if (hprof_read(prof, app, key, nullptr, 0, &size) != HPROF_OK) return std::nullopt;
    std::string bytes(size, '\0');
    size_t again = 0;
    // A second read that fails or reports another length gives "?", which shows up as a wrong
    // value instead of passing for a missing key.
    if (hprof_read(prof, app, key, bytes.data(), bytes.size(), &again) != HPROF_OK || again != size)
        return "?";
    return bytes;
}

inline int write(HPROFILE prof, const char* app, const char* key, std::string_view bytes,
                 std::string* why = nullptr) {
    // The filler text shows whether hprof_write touched the buffer: a test that expects "" after a
    // save fails if it was left alone.
    char buf[512] = "unchanged";
    const int rc = hprof_write(prof, app, key, bytes.data(), bytes.size(), buf, sizeof buf);
    if (why != nullptr) *why = buf;
    return rc;
}

// Bytes first, first + 1, ... (mod 256).
inline std::string run_of_bytes(size_t n, unsigned first = 0) {
    // Wraps after 0xff: 4 bytes from 0xfe are fe ff 00 01.
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = char((first + i) & 0xff);
    return s;
}

// An unreadable file gives "", the same as an empty one.
inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void put(const std::string& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The names in a folder, "." and ".." left out, sorted.
inline std::vector<std::string> entries(const std::string& dir) {
    // Stays empty when the folder can't be opened, so that looks like an empty folder.
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (std::string_view(e->d_name) != "." && std::string_view(e->d_name) != "..")
                names.push_back(e->d_name);
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Handles are locals of the test body, so they close while tmp_ still exists.
class ProfileDir : public ::testing::Test {
  protected:
    std::string file(const char* name = "TALMO.INI") const { return tmp_.path() + "/" + name; }
    const std::string& dir() const { return tmp_.path(); }

    Profile open(const char* name = "TALMO.INI", std::string* why = nullptr) const {
        char buf[512] = "unchanged";
        Profile prof(hprof_open(file(name).c_str(), buf, sizeof buf));
        if (why != nullptr) *why = buf;
        return prof;
    }
    // Opens a file of the given text; what the open wrote on standard error goes to *err.
    Profile open_text(std::string_view text, std::string* err = nullptr) const {
        put(file(), text);
        testing::internal::CaptureStderr();
        Profile prof = open();
        const std::string said = testing::internal::GetCapturedStderr();
        // Without err, anything said on standard error fails the test; callers that expect
        // warnings must pass it.
        if (err != nullptr)
            *err = said;
        else
            EXPECT_EQ(said, "");
        return prof;
    }

  private:
    testsupport::TempDir tmp_;
};

} // namespace proffix
