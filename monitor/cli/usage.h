// The words of `talmo --help`: written here once; the man page and the README take them up.
#pragma once

extern const char szUsage[];
