#pragma once

namespace orvanth {

// 128 bits for the clocks' products of nanoseconds and rates, which overflow
// 64 bits after some hours. A compiler extension, named so once.
__extension__ typedef unsigned __int128 WideUnsigned;

}  // namespace orvanth
