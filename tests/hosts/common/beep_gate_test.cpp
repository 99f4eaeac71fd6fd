// Which of the beeps the program asks for a host sounds: one whole tone at a
// time, the beeps asked for meanwhile let go, as every host does it.

#include <gtest/gtest.h>

#include <cstdint>

#include "hosts/common/BeepGate.h"
#include "hosts/common/BeepTone.h"
#include "pc/EmulatedPc.h"

namespace {

using orvanth::BeepGate;

constexpr std::uint64_t MS = 1'000'000;
constexpr std::uint64_t TONE = orvanth::BeepTone::MILLISECONDS * MS;

TEST(BeepGate, SoundsOneToneAtATime) {
    struct Step {
        const char* what;
        std::uint64_t at;
        int asked;
        bool sounds;
    };
    const Step steps[] = {
        {"nothing asked", 0, 0, false},
        {"the first beep", 5 * MS, 1, true},
        {"asked again while it sounds", 5 * MS + TONE / 2, 1, false},
        {"many at once while it sounds", 5 * MS + TONE - 1, 40, false},
        {"asked as it ends", 5 * MS + TONE, 1, true},
        {"nothing asked later", 5 * MS + 3 * TONE, 0, false},
        {"many at once after a quiet time", 5 * MS + 4 * TONE, 70, true},
        {"the next just after", 5 * MS + 4 * TONE + 1, 1, false},
    };
    BeepGate gate;
    for (const Step& step : steps) {
        EXPECT_EQ(gate.sound(step.asked, step.at), step.sounds) << step.what;
    }
}

// A bell printed every frame (a start key of Ctrl+G, the first status text)
// asks for 70 beeps a second; a host sounds five, back to back.
TEST(BeepGate, ABellEveryFrameSoundsAsOneToneAfterAnother) {
    orvanth::EmulatedPc pc;
    BeepGate gate;
    int sounded = 0;
    for (std::uint64_t frame = 0; frame < 70; ++frame) {
        pc.platform().print("\a");
        sounded += gate.sound(pc.takeBeeps(), frame * 1000 * MS / 70) ? 1 : 0;
    }
    EXPECT_EQ(sounded, 5);
}

}  // namespace
