/*
 * Checks what each key does to the craft and the camera. A table pairs a key with a function that
 * makes the expected change by hand; the parameterised test applies that function to one copy of a
 * fixed state and handleKey to another, then compares the two field by field. The tests after it
 * start from a default state and send several keys in a row, covering scan codes that upper-casing
 * turns into arrow keys, sixteen-bit wrap-around and steps that add up.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "app/KeyCommands.h"

namespace orvanth {
namespace {

// The two states handleKey takes by reference, held together so that a table entry can edit either
// through one argument.
struct Motion {
    CraftState craft;
    CameraState camera;
};

// What one key does, starting from a state where everything is non-zero, so
// that a command touching the wrong field shows.
struct CommandCase {
    const char* name;
    KeyResult key;
    // Edits the expected state, not the one handleKey gets. The lambdas in the table capture
    // nothing, which is what lets them convert to this plain function pointer.
    void (*expect)(Motion& m);
};

// Called once for the actual and once for the expected state, so both must start out identical.
// The table's results are worked out from these numbers: speed 15 becomes 20 or 10 in steps of 5,
// drift moves in steps of 2 and the rates in steps of 1. Changing a value here means changing the
// entries that rely on it. autoCentre starts false so that the A key has something to change.
Motion busyState() {
    Motion m;
    m.craft.pitch = 10;
    m.craft.yaw = 20;
    m.craft.pitchRate = 3;
    m.craft.yawRate = -4;
    m.craft.speed = 15;
    m.craft.position = {7, 8, -300};
    m.camera.position = {1, 2, 3};
    m.camera.drift = {4, 6, -2};
    m.camera.autoCentre = false;
    return m;
}

const CommandCase COMMANDS[] = {
    {"A", KeyResult::character('A'), [](Motion& m) { m.camera.autoCentre = true; }},
    {"Plus", KeyResult::character('+'), [](Motion& m) { m.camera.drift.z = 0; }},
    {"Minus", KeyResult::character('-'), [](Motion& m) { m.camera.drift.z = -4; }},
    {"Five", KeyResult::character('5'),
     [](Motion& m) {
         // All three axes stop, z included, while the camera keeps its position.
         m.camera.drift = {0, 0, 0};
     }},
    {"Four", KeyResult::character('4'), [](Motion& m) { m.camera.drift.x = 2; }},
    {"Six", KeyResult::character('6'), [](Motion& m) { m.camera.drift.x = 6; }},
    {"Eight", KeyResult::character('8'), [](Motion& m) { m.camera.drift.y = 4; }},
    {"Two", KeyResult::character('2'), [](Motion& m) { m.camera.drift.y = 8; }},
    {"F", KeyResult::character('F'), [](Motion& m) { m.craft.speed = 20; }},
    {"B", KeyResult::character('B'), [](Motion& m) { m.craft.speed = 10; }},
    {"C", KeyResult::character('C'),
     [](Motion& m) {
         m.craft.pitchRate = 0;
         m.craft.yawRate = 0;
     }},
    {"S", KeyResult::character('S'), [](Motion& m) { m.craft.speed = 0; }},
    {"Up", KeyResult::extended(72), [](Motion& m) { m.craft.pitchRate = 4; }},
    {"Down", KeyResult::extended(80), [](Motion& m) { m.craft.pitchRate = 2; }},
    {"Left", KeyResult::extended(75), [](Motion& m) { m.craft.yawRate = -5; }},
    {"Right", KeyResult::extended(77), [](Motion& m) { m.craft.yawRate = -3; }},
    {"V", KeyResult::character('V'),
     [](Motion& m) {
         // Angles, rates and speed go to zero, but the position {7, 8, -300} is expected to stay,
         // as is everything in the camera.
         m.craft.pitchRate = 0;
         m.craft.yawRate = 0;
         m.craft.pitch = 0;
         m.craft.yaw = 0;
         m.craft.speed = 0;
     }},
    // Keys without a command change nothing.
    {"X", KeyResult::character('X'), [](Motion&) {}},
    {"LowerCaseIsNotUpperCased", KeyResult::character('f'), [](Motion&) {}},
    {"F1", KeyResult::extended(59), [](Motion&) {}},
    {"NulAlone", KeyResult::character(0), [](Motion&) {}},
    {"DigitAsScanCode", KeyResult::extended('5'), [](Motion&) {}},
};

class KeyCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(KeyCommand, ChangesOnlyItsFields) {
    Motion actual = busyState();
    Motion expected = busyState();
    GetParam().expect(expected);
    handleKey(GetParam().key, actual.craft, actual.camera);

    // Fields are compared one at a time so that a failure names the field. A field added to either
    // state needs its own line here, or a key that disturbs it goes unnoticed.
    EXPECT_EQ(actual.craft.pitch, expected.craft.pitch);
    EXPECT_EQ(actual.craft.yaw, expected.craft.yaw);
    EXPECT_EQ(actual.craft.pitchRate, expected.craft.pitchRate);
    EXPECT_EQ(actual.craft.yawRate, expected.craft.yawRate);
    EXPECT_EQ(actual.craft.speed, expected.craft.speed);
    EXPECT_EQ(actual.craft.position.x, expected.craft.position.x);
    EXPECT_EQ(actual.craft.position.y, expected.craft.position.y);
    EXPECT_EQ(actual.craft.position.z, expected.craft.position.z);
    EXPECT_EQ(actual.camera.position.x, expected.camera.position.x);
    EXPECT_EQ(actual.camera.position.y, expected.camera.position.y);
    EXPECT_EQ(actual.camera.position.z, expected.camera.position.z);
    EXPECT_EQ(actual.camera.drift.x, expected.camera.drift.x);
    EXPECT_EQ(actual.camera.drift.y, expected.camera.drift.y);
    EXPECT_EQ(actual.camera.drift.z, expected.camera.drift.z);
    EXPECT_EQ(actual.camera.autoCentre, expected.camera.autoCentre);
}

// The entry names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Table, KeyCommand, ::testing::ValuesIn(COMMANDS),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(KeyCommands, AltFunctionKeysTurnLikeArrowsOnceUpperCased) {
    // Alt+F1, F4, F6, F9 have the scan codes of "h", "k", "m", "p".
    Motion m;
    // Upper-casing takes 32 off the code: "h" is 104 and becomes 72, the Up arrow. In the same way
    // "k" (107) becomes 75, Left, "m" (109) becomes 77, Right, and "p" (112) becomes 80, Down.
    handleKey(upperCase(KeyResult::extended('h')), m.craft, m.camera);
    handleKey(upperCase(KeyResult::extended('m')), m.craft, m.camera);
    handleKey(upperCase(KeyResult::extended('m')), m.craft, m.camera);
    EXPECT_EQ(m.craft.pitchRate, 1);
    EXPECT_EQ(m.craft.yawRate, 2);
    handleKey(upperCase(KeyResult::extended('p')), m.craft, m.camera);
    handleKey(upperCase(KeyResult::extended('k')), m.craft, m.camera);
    EXPECT_EQ(m.craft.pitchRate, 0);
    EXPECT_EQ(m.craft.yawRate, 1);
}

TEST(KeyCommands, SpeedAndRatesWrapInSixteenBits) {
    Motion m;
    // Each start value lies within one key step of a limit. Speed 32765 + 5 is 32770, which wraps
    // to -32766; drift -32767 - 2 is -32769, which wraps to 32767.
    m.craft.speed = std::numeric_limits<std::int16_t>::max() - 2;
    m.craft.yawRate = std::numeric_limits<std::int16_t>::max();
    m.craft.pitchRate = std::numeric_limits<std::int16_t>::min();
    m.camera.drift.x = std::numeric_limits<std::int16_t>::min() + 1;
    handleKey(KeyResult::character('F'), m.craft, m.camera);
    handleKey(KeyResult::extended(77), m.craft, m.camera);
    handleKey(KeyResult::extended(80), m.craft, m.camera);
    handleKey(KeyResult::character('4'), m.craft, m.camera);
    EXPECT_EQ(m.craft.speed, -32766);
    EXPECT_EQ(m.craft.yawRate, -32768);
    EXPECT_EQ(m.craft.pitchRate, 32767);
    EXPECT_EQ(m.camera.drift.x, 32767);
}

TEST(KeyCommands, TwoForwardOneBack) {
    Motion m;
    handleKey(KeyResult::character('F'), m.craft, m.camera);
    handleKey(KeyResult::character('F'), m.craft, m.camera);
    handleKey(KeyResult::character('B'), m.craft, m.camera);
    EXPECT_EQ(m.craft.speed, 5);
}

}  // namespace
}  // namespace orvanth
