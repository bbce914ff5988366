// Finding the help library: beside the program, in its installed data folder, then along HELP.
#pragma once

#include <string>
#include <vector>

namespace winsys {

std::string help_program_folder();
// The program's folder, the installed data folder (../share/PROGRAM beside it), then each folder
// of HELP (separated by ':' or ';').
std::vector<std::string> help_search_folders(const char* program_folder, const char* help_var);
// The path of the first `name` in the folders; empty, with the reason, when there is none.
std::string help_find_library(const char* name, const std::vector<std::string>& folders, std::string* why);

} // namespace winsys
