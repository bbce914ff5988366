// The settings record that tests and benchmarks start from: the built-in defaults. Header only:
// the benchmarks use it too.
#pragma once

#include "monitor.h"
#include "options.h"

namespace testsupport {

// The defaults in a record whose cb says 140; the separators stay zero, as in a record that no
// window has asked the country for yet.
inline OPTIONSREC DefaultOptions() {
    OPTIONSREC rec{};
    rec.cb = OPTIONSREC_SIZE;
    SetDefaultOptions(&rec);
    return rec;
}

// The defaults as the painter reads them: both figures in bytes, joined on one line, with the
// comma and the full stop as separators.
inline OPTIONSREC DisplayedDefaults() {
    OPTIONSREC rec = DefaultOptions();
    rec.chThousands = ',';
    rec.chDecimal = '.';
    return rec;
}

} // namespace testsupport
