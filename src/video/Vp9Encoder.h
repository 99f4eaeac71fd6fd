#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvanth::video {

// VP9 through libvpx itself rather than FFmpeg's wrapper of it: the wrapper
// stops the real-time mode's speed at 8, and speed 9 encodes a flight a
// quarter faster for a file 3 per cent larger (see the performance notes).
// The pictures are 4:2:0 in BT.709's studio range, written into the planes
// this object holds; each
// encode() hands the packets that are ready to `take`, in order.
class Vp9Encoder {
public:
    // One packet of the stream: a whole frame, shown at `frame`.
    struct Packet {
        const std::uint8_t* bytes;
        std::size_t size;
        std::int64_t frame;
        bool key;
    };
    using PacketTaker = std::function<void(const Packet&)>;
    using Settings = std::vector<std::pair<std::string_view, std::string_view>>;

    // A width x height stream of one frame a tick of `tickSeconds`
    // (numerator / denominator), encoded on `threads` threads with the
    // named settings. A failure (a setting libvpx does not know, or one it
    // refuses) leaves failed() true with its reason in error().
    Vp9Encoder(int width, int height, int tickNumerator, int tickDenominator, int threads,
               const Settings& settings);
    ~Vp9Encoder();
    Vp9Encoder(const Vp9Encoder&) = delete;
    Vp9Encoder& operator=(const Vp9Encoder&) = delete;

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // The planes (Y, Cb, Cr) the next picture goes into, and their strides
    // in bytes. They keep the last picture: libvpx copies what it encodes.
    std::uint8_t* const* planes() { return planes_; }
    const int* strides() const { return strides_; }

    // Encodes the picture in the planes as the frame at `frame` ticks.
    bool encode(std::int64_t frame, const PacketTaker& take);
    // Encodes what libvpx still holds.
    bool finish(const PacketTaker& take);

private:
    struct Handles;
    void takePackets(const PacketTaker& take);
    bool fail(std::string_view what);

    std::unique_ptr<Handles> handles_;
    std::uint8_t* planes_[3] = {};
    int strides_[3] = {};
    std::string error_;
};

}  // namespace orvanth::video
