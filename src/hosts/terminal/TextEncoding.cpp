/*
 * Passes the character to the UTF-8 encoder the hosts share.
 */
#include "hosts/terminal/TextEncoding.h"

#include "hosts/common/Utf8.h"

namespace orvanth {

void appendUtf8(std::string& out, char32_t c) { Utf8::append(out, c); }

}  // namespace orvanth
