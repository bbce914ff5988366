// Finding the help library: beside the program, in its installed data folder, then along HELP.
#include "help_find.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host_report.h"

namespace winsys {

std::string help_program_folder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::vector<std::string> help_search_folders(const char* program_folder, const char* help_var) {
    std::vector<std::string> folders;
    if (program_folder && *program_folder) {
        folders.emplace_back(program_folder);
        folders.push_back(std::string(program_folder) + "/../share/" + hsys_detail::program_name());
    }
    std::string rest = help_var ? help_var : "";
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find_first_of(":;", start);
        if (end == std::string::npos) end = rest.size();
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
    if (std::strchr(name, '/')) {
        candidates.emplace_back(name);
    } else {
        for (const std::string& f : folders)
            candidates.push_back(f + "/" + name);
    }
    // The first that exists is the one: whether it can be read is for the reader to say.
    for (const std::string& path : candidates) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) return path;
    }
    // Where it was looked for, folder by folder: beside the program, its data folder, HELP's.
    *why = std::string("the help library ") + name +
           " was found in none of the folders where help is looked for:";
    for (size_t i = 0; i < candidates.size(); ++i)
        *why +=
            (i ? ", " : " ") + std::filesystem::path(candidates[i]).parent_path().lexically_normal().string();
    if (candidates.empty()) *why += " none (the program's folder is unknown and HELP is not set)";
    return {};
}

} // namespace winsys
