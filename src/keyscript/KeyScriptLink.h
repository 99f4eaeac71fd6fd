#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvanth {

// A flight shared as a link, as the page makes it (web/page.js): the page's
// address with, in its fragment, "f", the format's version, ".", and the key
// script of the flight, compressed with raw deflate and written in base64url
// without padding: https://example.org/orvanth/#f1.K0ktLgEA
namespace KeyScriptLink {

inline constexpr int VERSION = 1;
// The longest key script a link may hold, and the page may record.
inline constexpr std::size_t MAX_SCRIPT_BYTES = 128 * 1024;

// True when `text` is an address (http://, https:// or file://): a link to
// read the key script from, not the name of a file.
bool isLink(std::string_view text);

// The key script the link holds. A link that holds none (no fragment, or
// one of another kind), an empty, damaged or too long one, or one of a
// newer version is a KeyScriptError that says so.
std::string scriptOf(std::string_view link);

}  // namespace KeyScriptLink

}  // namespace orvanth
