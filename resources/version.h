// The version of Talmo, as the about box and `talmo --version` give it, with its copyright
// notice (the one of LICENSE, which the build checks) and its licence.
#pragma once

#define TALMO_VERSION "2.00"
#define TALMO_COPYRIGHT "Copyright (c) 2026 the Talmo authors"
#define TALMO_LICENCE                                                                                        \
    "License MIT <https://opensource.org/license/mit>.\n"                                                    \
    "This is free software: you are free to change and redistribute it.\n"                                   \
    "There is NO WARRANTY, to the extent permitted by law."
// Where faults are reported, as `talmo --help` says.
#define TALMO_REPORT_ADDRESS "talmo@example.org"
