// The country's thousands and decimal separators, asked of the host once at window creation.
#include "format.h"

#include "host/hsys.h"

void QueryCountrySeparators(CHAR* pchThousands, CHAR* pchDecimal) {
    char chThousands = '\0';
    char chDecimal = '\0';
    // On failure the host still answers with its own defaults; the result needs no check.
    hsys_country_separators(&chThousands, &chDecimal);
    *pchThousands = chThousands != '\0' ? chThousands : COUNTRY_THOUSANDS_DEFAULT;
    *pchDecimal = chDecimal != '\0' ? chDecimal : COUNTRY_DECIMAL_DEFAULT;
}
