// The key-script writer beside its reader: what the one writes, the other
// reads back to the same keys at the same frames.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "TakenAs.h"
#include "keyscript/KeyName.h"
#include "keyscript/KeyScript.h"
#include "keyscript/KeyScriptWriter.h"
#include "pc/KeyTranslator.h"
#include "support/ModifierSets.h"
#include "support/TestFolder.h"

namespace orvanth {
namespace {

// A flight as a recorder sees it: the key at the prompt, if it wrote one,
// then the keys of the frames in order.
struct Flight {
    const char* what;
    std::optional<BiosKeyCode> startKey;
    std::vector<TimedKey> keys;
};

BiosKeyCode typed(PcKey key, KeyModifiers modifiers = {}) {
    return *KeyTranslator::translate(key, modifiers);
}

BiosKeyCode named(const std::string& name) {
    const std::optional<KeyStroke> key = parseKeyName(name);
    EXPECT_TRUE(key && !key->pause) << name;
    return key.value_or(KeyStroke{}).word;
}

// Every key the keyboard types, with each set of shift keys, one a frame.
Flight everyTypedKey() {
    using namespace key_cases;
    Flight flight{"every key typed, with each set of shift keys", typed(PcKey::Space), {}};
    for (const KeyModifiers modifiers : {PLAIN, SHIFT, CTRL, ALT, CTRL_ALT, CTRL_SHIFT, CAPS,
                                         SHIFT_CAPS, NUM, SHIFT_NUM, CTRL_NUM, ALT_NUM}) {
        for (int k = 0; k < static_cast<int>(PcKey::COUNT); ++k) {
            if (const auto key = KeyTranslator::translate(static_cast<PcKey>(k), modifiers)) {
                flight.keys.push_back({static_cast<int>(flight.keys.size()) + 1, *key});
            }
        }
    }
    return flight;
}

// Every name a script may give a key, all on frame 7.
Flight everyNamedKey() {
    Flight flight{"every named key", named("Enter"), {}};
    std::vector<std::string> names = {"Up",    "Down",  "Left",      "Right", "Esc",
                                      "Enter", "Space", "Backspace", "Tab"};
    for (int f = 1; f <= 12; ++f) {
        names.push_back("F" + std::to_string(f));
        names.push_back("Alt+F" + std::to_string(f));
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        names.push_back(std::string("Ctrl+") + letter);
    }
    for (char c = '!'; c <= '~'; ++c) {
        names.emplace_back(1, c);
    }
    for (const std::string& name : names) {
        flight.keys.push_back({7, named(name)});
    }
    return flight;
}

// Every word the keyboard buffer can hold, one a frame.
Flight everyKeyWord() {
    Flight flight{"every key word", BiosKeyCode{0, 0}, {}};
    for (int word = 0; word <= 0xFFFF; ++word) {
        flight.keys.push_back(
            {word + 1,
             {static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>(word >> 8)}});
    }
    return flight;
}

std::vector<Flight> flights() {
    return {
        {"no start key", std::nullopt, {{1, typed(PcKey::F)}}},
        {"nothing after the start key", typed(PcKey::Q), {}},
        {"keys with shift keys",
         typed(PcKey::A, {.shift = true}),
         {{1, typed(PcKey::F4, {.alt = true})},
          {2, typed(PcKey::X, {.ctrl = true})},
          {2, typed(PcKey::Up, {.ctrl = true})},
          {3, typed(PcKey::Keypad8, {.numLock = true})},
          {3, typed(PcKey::Keypad8)},
          {4, typed(PcKey::Digit3, {.shift = true})},  // "#", which starts a comment
          {5, BiosKeyCode{0, 0}}}},                    // Ctrl-Break
        {"one key again and again in one frame",
         typed(PcKey::Space),
         {{5, typed(PcKey::Left)},
          {5, typed(PcKey::Left)},
          {5, typed(PcKey::Left)},
          {5, typed(PcKey::B)},
          {5, typed(PcKey::B)},
          {6, typed(PcKey::Left)}}},
        {"the first frame and the farthest",
         typed(PcKey::Enter),
         {{1, typed(PcKey::Right)},
          {MAX_FRAME - 1, typed(PcKey::F)},
          {MAX_FRAME, typed(PcKey::Escape)},
          {MAX_FRAME, typed(PcKey::Q)}}},
        everyTypedKey(),
        everyNamedKey(),
        everyKeyWord(),
    };
}

TEST(KeyScriptWriter, WritesWhatTheReaderReadsBackToTheSameKeysAtTheSameFrames) {
    for (const Flight& flight : flights()) {
        SCOPED_TRACE(flight.what);
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        KeyScriptWriter writer(file);
        ASSERT_TRUE(writer.writeComment("a flight"));
        if (flight.startKey) {
            ASSERT_TRUE(writer.writeStartKey(*flight.startKey));
        }
        for (const TimedKey& key : flight.keys) {
            ASSERT_TRUE(writer.writeKey(key));
        }
        std::rewind(file);
        KeyScriptReader reader(file, "written");
        EXPECT_EQ(takenAs(reader.startKey()),
                  takenAs(flight.startKey.value_or(typed(PcKey::Space))));
        for (std::size_t i = 0; i < flight.keys.size(); ++i) {
            const std::optional<TimedKey> read = reader.nextKey();
            ASSERT_TRUE(read) << "key " << i << " of " << flight.keys.size() << " is missing";
            ASSERT_EQ(read->frame, flight.keys[i].frame) << "key " << i;
            ASSERT_EQ(read->key.pause, flight.keys[i].key.pause) << "key " << i;
            ASSERT_EQ(takenAs(read->key.word), takenAs(flight.keys[i].key.word))
                << "key " << i << ", written as " << keyNameOf(flight.keys[i].key);
        }
        EXPECT_FALSE(reader.nextKey()) << "more keys read than written";
        std::fclose(file);
    }
}

using KeyScriptWriterFile = TestFolder;

// The lines are those --record has always written, and each is in the file
// as soon as it is written. A line break cannot end a comment early and
// leave the rest of it to be read as a key.
TEST_F(KeyScriptWriterFile, WritesEachLineAtOnce) {
    const std::string script = path("flight.keys");
    std::FILE* file = std::fopen(script.c_str(), "w");
    ASSERT_NE(file, nullptr);
    const auto text = [&script] {
        std::ifstream in(script, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    KeyScriptWriter writer(file);
    ASSERT_TRUE(writer.writeComment("recorded"));
    ASSERT_TRUE(writer.writeStartKey({'x', 0x2D}));
    EXPECT_EQ(text(), "# recorded\nstart x\n");
    ASSERT_TRUE(writer.writeKey({1, {0, 0x4D}}));
    ASSERT_TRUE(writer.writeKey({1, {' ', 0x39}}));
    ASSERT_TRUE(writer.writeComment("two\nlines"));
    ASSERT_TRUE(writer.writeKey({MAX_FRAME, {'#', 0x04}}));
    EXPECT_EQ(text(), "# recorded\nstart x\n1 0x00,0x4D\n1 Space\n# two lines\n2000000000 0x23\n");
    std::fclose(file);
    const KeyScript read = parseKeyScript(text(), "written");
    EXPECT_EQ(read.keys.size(), 3u);
}

TEST(KeyScriptWriter, AFileThatTakesNothingIsSaid) {
    std::FILE* file = std::fopen("/dev/full", "w");
    if (file == nullptr) {
        GTEST_SKIP() << "no /dev/full";
    }
    KeyScriptWriter writer(file);
    errno = 0;
    EXPECT_FALSE(writer.writeStartKey({'x', 0x2D}));
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_FALSE(writer.writeKey({1, {'f', 0x21}}));
    EXPECT_FALSE(writer.writeComment("a comment"));
    std::fclose(file);
}

}  // namespace
}  // namespace orvanth
