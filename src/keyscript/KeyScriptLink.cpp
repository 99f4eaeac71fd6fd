/*
 * Tells a link from a file name and gets the key script out of a link. scriptOf trims the link,
 * checks the marker and version in its fragment, then passes the rest through fromBase64url and
 * inflated. Each step that fails throws the error made by refused, so a caller gets a whole script
 * or a KeyScriptError. Size is limited twice: on the encoded text before decoding, and on the
 * script while it is inflated.
 */
#include "keyscript/KeyScriptLink.h"

#include <zlib.h>

#include <array>
#include <charconv>
#include <optional>

#include "keyscript/KeyScriptError.h"

namespace orvanth {

namespace {

constexpr std::string_view WHITESPACE = " \t\r\n";
constexpr std::string_view LINK_NAME = "the flight's link";

KeyScriptError refused(std::string_view why) {
    return KeyScriptError(std::string(LINK_NAME) + ": " + std::string(why));
}

// 0 to 63 for a base64url digit; nothing for anything else.
std::optional<unsigned> base64urlDigit(char c) {
    if (c >= 'A' && c <= 'Z') {
        return static_cast<unsigned>(c - 'A');
    }
    if (c >= 'a' && c <= 'z') {
        return static_cast<unsigned>(c - 'a' + 26);
    }
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0' + 52);
    }
    if (c == '-') {
        return 62u;
    }
    if (c == '_') {
        return 63u;
    }
    return std::nullopt;
}

// Gathers six bits a digit and gives out a byte whenever eight are held. "K0" is 10 and 52: 10 *
// 64 + 52 = 692 with 12 bits held, so 692 >> 4 = 43 is the byte and 4 bits stay. Bits left at the
// end are dropped; older ones shifted out of `bits` were already written.
std::string fromBase64url(std::string_view text) {
    std::string bytes;
    unsigned bits = 0;
    int held = 0;
    for (const char c : text) {
        const std::optional<unsigned> digit = base64urlDigit(c);
        if (!digit) {
            throw refused("damaged (not base64url)");
        }
        bits = (bits << 6) | *digit;
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<char>((bits >> held) & 0xFF));
        }
    }
    return bytes;
}

// Raw deflate inflated, read no further than MAX_SCRIPT_BYTES.
std::string inflated(const std::string& bytes) {
    z_stream stream{};
    // Negative window bits tell zlib to expect raw deflate, with no header or checksum.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        throw refused("cannot be inflated");
    }
    std::string text;
    std::array<char, 16384> chunk{};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    int status = Z_OK;
    // Input that stops early ends the loop too: inflate then makes no progress and returns
    // Z_BUF_ERROR.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        text.append(chunk.data(), chunk.size() - stream.avail_out);
        // Checked after each chunk, so `text` passes the limit by at most 16384 bytes.
        if (text.size() > KeyScriptLink::MAX_SCRIPT_BYTES) {
            inflateEnd(&stream);
            throw refused("too long (a key script of more than " +
                          std::to_string(KeyScriptLink::MAX_SCRIPT_BYTES) + " bytes)");
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        throw refused("damaged (not a whole deflate stream)");
    }
    return text;
}

}  // namespace

bool KeyScriptLink::isLink(std::string_view text) {
    // For blank text the search gives npos, which min turns into the size, leaving an empty view.
    text = text.substr(std::min(text.find_first_not_of(WHITESPACE), text.size()));
    for (const std::string_view scheme : {"http://", "https://", "file://"}) {
        if (text.substr(0, scheme.size()) == scheme) {
            return true;
        }
    }
    return false;
}

std::string KeyScriptLink::scriptOf(std::string_view link) {
    const std::size_t end = link.find_last_not_of(WHITESPACE);
    link = link.substr(0, end == std::string_view::npos ? 0 : end + 1);
    const std::size_t hash = link.find('#');
    if (hash == std::string_view::npos || link.substr(hash + 1, 1) != "f") {
        throw refused("holds no flight (no #f" + std::to_string(VERSION) + ". in it)");
    }
    const std::string_view fragment = link.substr(hash + 2);
    int version = 0;
    const auto [afterVersion, status] =
        std::from_chars(fragment.data(), fragment.data() + fragment.size(), version);
    // A number too large for int lands here as well, through `status`.
    if (status != std::errc() || afterVersion == fragment.data() + fragment.size() ||
        *afterVersion != '.') {
        throw refused("holds no flight (no #f" + std::to_string(VERSION) + ". in it)");
    }
    if (version > VERSION) {
        throw refused("comes from a newer version of Orvanth (#f" + std::to_string(version) + ".)");
    }
    if (version != VERSION) {
        throw refused("holds no flight (no #f" + std::to_string(VERSION) + ". in it)");
    }
    // In "1.K0ktLgEA" `afterVersion` is at the dot, index 1, so the data starts at index 2.
    const std::string_view data =
        fragment.substr(static_cast<std::size_t>(afterVersion + 1 - fragment.data()));
    if (data.empty()) {
        throw refused("empty");
    }
    // Raw deflate never grows a text by much: a longer link holds more.
    if (data.size() > (MAX_SCRIPT_BYTES + MAX_SCRIPT_BYTES / 100 + 64) / 3 * 4 + 4) {
        // The limit is 176596 characters: 131072 + 1310 + 64 = 132446, a third of that is 44148,
        // times 4, plus 4.
        throw refused("too long");
    }
    return inflated(fromBase64url(data));
}

}  // namespace orvanth
