// Arbitrary bytes from a terminal into the input decoder: every call takes
// at most what it was given, a call that may not wait takes something, and
// every key it gives is one the BIOS could store.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "hosts/terminal/TerminalInput.h"
#include "hosts/terminal/TerminalKeys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    while (!bytes.empty()) {
        orvanth::DecodedInput decoded = orvanth::decodeTerminalInput(bytes, true);
        if (decoded.length > bytes.size()) {
            std::abort();
        }
        if (decoded.length == 0) {
            decoded = orvanth::decodeTerminalInput(bytes, false);
            if (decoded.length == 0 || decoded.length > bytes.size()) {
                std::abort();  // with nothing more to come, the bytes must be taken
            }
        }
        if (decoded.input.kind == orvanth::TerminalInput::Kind::Reply &&
            (decoded.input.reply.data() != bytes.data() ||
             decoded.input.reply.size() != decoded.length)) {
            std::abort();  // a reply is exactly the bytes it took
        }
        (void)orvanth::strokeOf(decoded.input);
        bytes.remove_prefix(decoded.length);
    }
    return 0;
}
