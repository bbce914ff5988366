// Help instances: finding the help library file and remembering the windows it serves.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/hwin.h"
#include "win_help.h"

// Finds a help library file and keeps its path with the title, table number and windows of one
// help instance. hhelp_create gathers the program's folder and those of HELP, searches them in
// that order and returns a record that the caller releases with hhelp_destroy. The file is opened
// just to see that it can be read; its contents are not loaded here. A failed search returns null
// and puts the reason in the caller's buffer.
struct HwHelpRec {
    std::string library;
    std::string title;
    uint16_t table = 0;
    std::vector<HWIN> windows;
};

namespace winsys {

std::string help_program_folder() {
    // The error_code form reports failure without throwing; the empty result is then skipped by
    // help_search_folders.
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::vector<std::string> help_search_folders(const char* program_folder, const char* help_var) {
    std::vector<std::string> folders;
    if (program_folder && *program_folder) folders.emplace_back(program_folder);
    std::string rest = help_var ? help_var : "";
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find_first_of(":;", start);
        if (end == std::string::npos) end = rest.size();
        // Empty parts are dropped: "/a::/b" gives "/a" and "/b". The last part ends at the
        // string's end, and the step past it stops the loop.
        if (end > start) folders.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

std::string help_find_library(const char* name, const std::vector<std::string>& folders, std::string* why) {
    if (!name || !*name) {
        *why = "no help library was named";
        return {};
    }
    std::vector<std::string> candidates;
    // A name with a slash is taken as a path, and the folders are not searched.
    if (std::strchr(name, '/')) {
        candidates.emplace_back(name);
    } else {
        for (const std::string& f : folders)
            candidates.push_back(f + "/" + name);
    }
    for (const std::string& path : candidates) {
        // The first existing file decides: if it cannot be opened, the search ends with that
        // reason and later folders are not tried.
        if (access(path.c_str(), F_OK) != 0) continue;
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            std::fclose(f);
            return path;
        }
        *why = "cannot read the help library " + path + ": " + std::strerror(errno);
        return {};
    }
    *why = std::string("the help library ") + name + " was found neither beside the program nor along HELP";
    return {};
}

} // namespace winsys

HHELP hhelp_create(const HwHelpInit* init, char* why, size_t cb) {
    std::string reason;
    if (!init) {
        reason = "no help settings";
    } else {
        std::string folder = winsys::help_program_folder();
        std::string path = winsys::help_find_library(
            init->library, winsys::help_search_folders(folder.c_str(), std::getenv("HELP")), &reason);
        if (!path.empty()) {
            auto* h = new HwHelpRec;
            h->library = path;
            h->title = init->window_title ? init->window_title : "";
            h->table = init->help_table;
            return h;
        }
    }
    // A long reason is cut to fit cb bytes, including the closing null.
    if (why && cb) std::snprintf(why, cb, "%s", reason.c_str());
    return nullptr;
}

int hhelp_associate(HHELP help, HWIN win) {
    if (!help || !hwin_is_window(win)) return 0;
    help->windows.push_back(win);
    return 1;
}

int hhelp_destroy(HHELP help) {
    delete help;
    return help ? 1 : 0;
}
