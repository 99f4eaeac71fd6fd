#pragma once

// The browser build's C++ library (libc++ 13, as Emscripten 3.1 ships it)
// predates std::bit_cast, which the core uses to spell float constants by
// their bits. The compiler's builtin does the same; this fills the gap only
// where the library has none. The build includes it in front of every
// source of the core.
#include <version>

#if !defined(__cpp_lib_bit_cast)
#include <type_traits>

namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
