/*
 * Turns one key result into a change of the craft's or the camera's state. Two-byte results adjust
 * the turn rates, one-byte results select a command by character, and other lengths do nothing.
 * Nothing moves here: the program's next frame applies the new rates, speed and drift.
 */
#include "app/KeyCommands.h"

#include <cstdint>

#include "geometry/Int16.h"
#include "platform/ScanCodes.h"

namespace orvanth {

namespace {

constexpr std::int16_t DRIFT_STEP = 2;
constexpr std::int16_t SPEED_STEP = 5;

// The sum is formed in int before wrapping, so 32767 + 1 becomes -32768.
void add(std::int16_t& value, std::int16_t step) { value = wrap16(value + step); }

}  // namespace

void handleKey(const KeyResult& key, CraftState& craft, CameraState& camera) {
    if (key.length == 2) {
        if (key.isExtended(SCAN_UP)) {
            add(craft.pitchRate, 1);
        } else if (key.isExtended(SCAN_DOWN)) {
            add(craft.pitchRate, -1);
        } else if (key.isExtended(SCAN_LEFT)) {
            add(craft.yawRate, -1);
        } else if (key.isExtended(SCAN_RIGHT)) {
            add(craft.yawRate, 1);
        }
        return;
    }
    if (key.length != 1) {
        return;
    }
    // Letters match in upper case only: an 'f' that skipped upperCase() would do nothing.
    switch (key.bytes[0]) {
        case 'A':
            camera.autoCentre = !camera.autoCentre;
            break;
        case '+':
            add(camera.drift.z, DRIFT_STEP);
            break;
        case '-':
            add(camera.drift.z, -DRIFT_STEP);
            break;
        case '5':
            // Clears z as well, so this also stops what '+' and '-' built up.
            camera.drift = Position{0, 0, 0};
            break;
        case '4':
            add(camera.drift.x, -DRIFT_STEP);
            break;
        case '6':
            add(camera.drift.x, DRIFT_STEP);
            break;
        case '8':
            add(camera.drift.y, -DRIFT_STEP);
            break;
        case '2':
            add(camera.drift.y, DRIFT_STEP);
            break;
        case 'F':
            add(craft.speed, SPEED_STEP);
            break;
        case 'B':
            add(craft.speed, -SPEED_STEP);
            break;
        case 'C':
            craft.pitchRate = 0;
            craft.yawRate = 0;
            break;
        case 'S':
            craft.speed = 0;
            break;
        // Levels the craft as well as stopping it, but leaves its position and the camera alone.
        case 'V':
            craft.pitchRate = 0;
            craft.yawRate = 0;
            craft.pitch = 0;
            craft.yaw = 0;
            craft.speed = 0;
            break;
        default:
            break;
    }
}

}  // namespace orvanth
