// The user's digit-group and decimal separators, each reduced to one printable byte.
#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <string_view>

#include "host/hsys.h"
#include "sys_internal.h"

namespace hsys_detail {

namespace {

// One printable ASCII byte as it is, else 0.
char plain(std::string_view s) {
    return (s.size() == 1 && (unsigned char)s[0] >= 0x20 && (unsigned char)s[0] < 0x7F) ? s[0] : '\0';
}

bool space_like(std::string_view s) {
    // U+00A0, U+202F, U+2009, U+2007 in UTF-8, and a lone 0xA0 from an 8-bit locale.
    for (const std::string_view sp : {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89", "\xE2\x80\x87", "\xA0"})
        if (s == sp) return true;
    return false;
}

bool apostrophe_like(std::string_view s) {
    return s == "\xE2\x80\x99" || s == "\xCA\xBC";
}

} // namespace

void map_separators(const char* thousands_in, const char* decimal_in, char* thousands, char* decimal) {
    const std::string_view t = thousands_in != nullptr ? thousands_in : "";
    const std::string_view d = decimal_in != nullptr ? decimal_in : "";
    char dec = plain(d);
    if (dec == '\0') dec = '.';
    char th = plain(t);
    if (th == '\0') th = space_like(t) ? ' ' : apostrophe_like(t) ? '\'' : (dec == ',' ? '.' : ',');
    if (th == dec) th = dec == ',' ? '.' : ',';
    *thousands = th;
    *decimal = dec;
}

} // namespace hsys_detail

HOST_API int hsys_country_separators(char* thousands, char* decimal) {
    if (thousands == nullptr || decimal == nullptr) return HFS_ERR_INVALID_PARAMETER;
    // A locale object of our own: setlocale would change the whole process under other threads.
    const locale_t loc = ::newlocale(LC_NUMERIC_MASK, "", locale_t(0));
    if (loc == locale_t(0)) {
        hsys_detail::map_separators(",", ".", thousands, decimal);
        return HFS_ERR_NOT_FOUND;
    }
    hsys_detail::map_separators(::nl_langinfo_l(THOUSEP, loc), ::nl_langinfo_l(RADIXCHAR, loc), thousands,
                                decimal);
    ::freelocale(loc);
    return 0;
}
