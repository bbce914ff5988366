// talmo --csv: an activity log as CSV on standard output, without a display.
#pragma once

#include <cstdio>

// The log's entries as CSV rows under the header "time,swap_in_use_bytes,swap_free_bytes", the
// time as local ISO 8601 (2026-12-25T14:00:07). A damaged entry is named on pErr with its line
// and skipped. Answers the exit status: 1, after one line on pErr, when the file cannot be read
// or the rows cannot be written; else 0.
int PrintLogCsv(const char* pszFile, FILE* pOut, FILE* pErr);
