// A settings record as a person writes it into TALMO.INI: the documented text form.
#pragma once

#include <cstdio>
#include <string>

#include "default_options.h"
#include "monitor.h"

namespace testsupport {

inline std::string ProfileText(const OPTIONSREC& rec, size_t cb = OPTIONSREC_SIZE) {
    std::string hex;
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&rec);
    char pair[4];
    for (size_t i = 0; i < cb; i++) {
        std::snprintf(pair, sizeof pair, "%02x ", b[i]);
        hex += pair;
    }
    return "; written by hand\n[TALMO]\nOPTIONS = " + hex + "\n";
}

} // namespace testsupport
