// A flight's link, as the page shares it, read as a key script: given for
// a file's name, or held in a file, by orvanth --play and the capture tool.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "keyscript/KeyScript.h"
#include "keyscript/KeyScriptError.h"
#include "keyscript/KeyScriptLink.h"

namespace {

using orvanth::KeyScriptError;
using orvanth::KeyScriptFile;
namespace KeyScriptLink = orvanth::KeyScriptLink;

// A link the page made in Chromium, and the script in it.
const std::string PAGE_LINK =
    "http://127.0.0.1:43847/"
    "#f1.Ky5JLCpRqOAyMlQwqDAw0DGoMHHhMraAcyy4TM3gHCcucxMkZZZGCslchgaWSIoNjSyQFBiamCmkcQEA";
// Cursor keys stand as raw byte pairs, a zero and then the scan code: 0x4D is 77 for Right, 0x48
// is 72 for Up, 0x4B is 75 for Left.
const std::string PAGE_SCRIPT =
    "start x\n21 0x00,0x4D\n38 0x00,0x48\n56 0x00,0x4B\n74 0x00,0x4D\n92 c\n109 0x00,0x48\n"
    "128 0x00,0x4D\n146 f\n";

// `text` raw-deflated and in base64url, as the page writes a link's flight.
std::string linkData(const std::string& text) {
    z_stream stream{};
    // Negative window bits make zlib write a raw stream, with no header and no checksum.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound allows for the worst case, so the one deflate call with Z_FINISH below can end
    // the stream; total_out then gives the length to cut to.
    std::string bytes(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(bytes.data());
    stream.avail_out = static_cast<uInt>(bytes.size());
    deflate(&stream, Z_FINISH);
    bytes.resize(stream.total_out);
    deflateEnd(&stream);
    constexpr std::string_view DIGITS =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string data;
    unsigned bits = 0;
    int held = 0;
    for (const char byte : bytes) {
        // Up to 4 bits wait from the byte before. 0x2B gives its top six bits, 10, as "K" and
        // keeps 11; 0x2E after it gives 110010, 50, as "y" and keeps 1110.
        bits = (bits << 8) | static_cast<unsigned char>(byte);
        held += 8;
        while (held >= 6) {
            held -= 6;
            data.push_back(DIGITS[(bits >> held) & 63]);
        }
    }
    // Two or four bits may be left; zeros fill them up to a last digit. No "=" padding follows, so
    // one byte makes two digits and two bytes make three.
    if (held > 0) {
        data.push_back(DIGITS[(bits << (6 - held)) & 63]);
    }
    return data;
}

// Gives the error's text, or "accepted", which equals no expected message, so a link wrongly taken
// shows up as a mismatch.
std::string refusal(const std::string& link) {
    try {
        KeyScriptLink::scriptOf(link);
    } catch (const KeyScriptError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(KeyScriptLink, ReadsTheScriptOfALinkThePageMade) {
    EXPECT_EQ(KeyScriptLink::scriptOf(PAGE_LINK), PAGE_SCRIPT);
    // As copied from a file or a terminal, with blanks around it.
    EXPECT_EQ(KeyScriptLink::scriptOf("  " + PAGE_LINK + "\n"), PAGE_SCRIPT);
    // The query before the "#" must not disturb the search for the flight.
    EXPECT_EQ(KeyScriptLink::scriptOf("file:///srv/orvanth/index.html?scaling=integer#f1." +
                                      linkData("start x\n3 F\n")),
              "start x\n3 F\n");
}

TEST(KeyScriptLink, TellsALinkFromAFileName) {
    // The scheme alone decides: a link without a flight still counts as one, so that scriptOf can
    // say what is wrong with it.
    for (const char* link :
         {"http://example.org/#f1.AA", "https://example.org/", "file:///x", " https://x"}) {
        EXPECT_TRUE(KeyScriptLink::isLink(link)) << link;
    }
    for (const char* name : {"flight.keys", "-", "https", "ftp://example.org/", "./http://x"}) {
        EXPECT_FALSE(KeyScriptLink::isLink(name)) << name;
    }
}

TEST(KeyScriptLink, ALinkThatHoldsNoFlightSaysWhy) {
    const std::string site = "https://example.org/orvanth/";
    // One byte over the limit. A run of one character deflates to very little, so this link is
    // refused for its inflated size, not for its own length.
    const std::string tooLong(KeyScriptLink::MAX_SCRIPT_BYTES + 1, '\n');
    const struct {
        std::string link;
        std::string message;
    } cases[] = {
        {site, "the flight's link: holds no flight (no #f1. in it)"},
        {site + "#chapter-2", "the flight's link: holds no flight (no #f1. in it)"},
        {site + "#f1", "the flight's link: holds no flight (no #f1. in it)"},
        {site + "#f0.AAAA", "the flight's link: holds no flight (no #f1. in it)"},
        {site + "#f2.AAAA", "the flight's link: comes from a newer version of Orvanth (#f2.)"},
        {site + "#f1.", "the flight's link: empty"},
        {site + "#f1.%%%%", "the flight's link: damaged (not base64url)"},
        {site + "#f1.AAAA", "the flight's link: damaged (not a whole deflate stream)"},
        {site + "#f1." + linkData("start x\n").substr(0, 4),
         "the flight's link: damaged (not a whole deflate stream)"},
        {site + "#f1." + std::string(200'000, 'A'), "the flight's link: too long"},
        // A short link that inflates to more than a link may hold.
        {site + "#f1." + linkData(tooLong),
         "the flight's link: too long (a key script of more than 131072 bytes)"},
    };
    for (const auto& wrong : cases) {
        // The label is cut to 80 characters because one link carries 200,000 digits.
        EXPECT_EQ(refusal(wrong.link), wrong.message) << wrong.link.substr(0, 80);
    }
}

TEST(KeyScriptLink, AKeyScriptFileTakesALinkForItsNameOrInItAndChecksItThrough) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "orvanth-key-script-link-test.keys";
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // KeyScriptFile opens it.
    std::ofstream(file) << PAGE_LINK << "\n";
    for (const std::string& given : {PAGE_LINK, file.string()}) {
        KeyScriptFile script(given);
        const std::optional<KeyScriptFile::Summary> checked = script.checkThrough();
        ASSERT_TRUE(checked.has_value()) << given;
        EXPECT_FALSE(checked->quits);
        // Checking the script through must not use it up: the reader still starts at the start key
        // and then gives frame 21.
        EXPECT_EQ(script.reader().startKey().ascii, 'x');
        EXPECT_EQ(script.reader().nextKey()->frame, 21);
    }
    // A link's wrong script is named as the link.
    std::ofstream(file) << "https://example.org/#f1." << linkData("start x\n5 Nope\n");
    try {
        KeyScriptFile script(file.string());
        script.checkThrough();
        FAIL() << "accepted";
    } catch (const KeyScriptError& error) {
        // The 2 counts lines in the script inside the link; the file itself has only one line.
        EXPECT_STREQ(error.what(), "the flight's link:2: unknown key \"Nope\"");
    }
    std::filesystem::remove(file);
}

}  // namespace
