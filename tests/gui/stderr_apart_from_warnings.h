// What a copy of talmo said on standard error, apart from the lines of its warnings' channels:
// a test machine has no session bus and no sound, and talmo says so once an alarm wants them.
#pragma once

#include <sstream>
#include <string>

namespace testsupport {

inline std::string StderrApartFromWarnings(const std::string& said) {
    std::istringstream in(said);
    std::string line, kept;
    while (std::getline(in, line))
        if (line.rfind("talmo: no desktop notices: ", 0) != 0 &&
            line.rfind("talmo: no warning sound: ", 0) != 0)
            kept += line + "\n";
    return kept;
}

} // namespace testsupport
