#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "support/MonitorModel.h"

namespace orvanth {

// The monitors the present modes are tried on: the common fixed rates, one
// whose display mode rounds its rate, and two variable-rate ranges. Every
// scan-out comes up to 0.1 ms early or late.
namespace monitors {

constexpr std::uint64_t JITTER_NS = 100'000;

constexpr MonitorKind fixed(std::string_view name, std::uint64_t millihertz,
                            std::uint32_t reported) {
    return {name, 1'000'000'000'000ULL / millihertz, 0, JITTER_NS, reported};
}

constexpr MonitorKind variable(std::string_view name, std::uint64_t lowestHertz,
                               std::uint64_t highestHertz) {
    return {name, 1'000'000'000 / highestHertz, 1'000'000'000 / lowestHertz, JITTER_NS,
            static_cast<std::uint32_t>(highestHertz * 1000)};
}

constexpr MonitorKind FIXED_60 = fixed("60 Hz", 60'000, 60'000);
constexpr MonitorKind FIXED_59_94 = fixed("59.94 Hz shown as 60", 59'940, 60'000);
constexpr MonitorKind FIXED_75 = fixed("75 Hz", 75'000, 75'000);
constexpr MonitorKind FIXED_120 = fixed("120 Hz", 120'000, 120'000);
constexpr MonitorKind FIXED_144 = fixed("144 Hz", 144'000, 144'000);
constexpr MonitorKind FIXED_165 = fixed("165 Hz", 165'000, 165'000);
constexpr MonitorKind VARIABLE_48_144 = variable("48-144 Hz variable", 48, 144);
constexpr MonitorKind VARIABLE_90_165 = variable("90-165 Hz variable", 90, 165);

constexpr std::array<MonitorKind, 8> ALL = {FIXED_60,        FIXED_59_94,    FIXED_75,
                                            FIXED_120,       FIXED_144,      FIXED_165,
                                            VARIABLE_48_144, VARIABLE_90_165};

}  // namespace monitors

}  // namespace orvanth
