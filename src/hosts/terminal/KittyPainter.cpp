#include "hosts/terminal/KittyPainter.h"

#include <zlib.h>

#include "pc/ScreenRenderer.h"

namespace orvanth {

namespace {

// The protocol takes the data in pieces of at most 4096 base64 characters.
constexpr std::size_t CHUNK_BYTES = 3072;  // 4096 characters of base64
// Each piece of pixels costs a command and a compressed stream's frame, some
// 80 bytes, while a black pixel more costs a small part of a byte once
// compressed: pieces join while their joint box takes in at most this many
// pixels more. A turning craft's many pieces then come to a few, and the
// bytes sent to less than half (docs/PERFORMANCE.md); joined further, they
// stay the same.
constexpr std::int64_t GROUP_SLACK_PIXELS = 4096;
constexpr std::string_view REMOVE_ALL = "\x1b_Ga=d,d=A,q=2\x1b\\";

constexpr char BASE64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

void appendBase64(std::string& out, const std::uint8_t* data, std::size_t size) {
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const unsigned triple = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += BASE64[(triple >> 18) & 63];
        out += BASE64[(triple >> 12) & 63];
        out += BASE64[(triple >> 6) & 63];
        out += BASE64[triple & 63];
    }
    if (i < size) {
        const unsigned first = data[i];
        const unsigned second = i + 1 < size ? data[i + 1] : 0;
        const unsigned triple = (first << 16) | (second << 8);
        out += BASE64[(triple >> 18) & 63];
        out += BASE64[(triple >> 12) & 63];
        out += i + 1 < size ? BASE64[(triple >> 6) & 63] : '=';
        out += '=';
    }
}

}  // namespace

// One zlib stream, set up once and reset for each piece of pixels, so that
// compressing allocates nothing while the program flies.
struct KittyPainter::Compressor {
    static constexpr int LEVEL = 1;  // fast: the pictures are simple
    z_stream stream{};
    std::array<std::uint8_t, Framebuffer::SIZE * 3 + 1024> out{};
    bool ready = false;

    Compressor() { ready = deflateInit(&stream, LEVEL) == Z_OK; }
    ~Compressor() {
        if (ready) {
            deflateEnd(&stream);
        }
    }

    // The length of the compressed bytes in `out`, or 0 when they would not fit.
    std::size_t compress(const std::uint8_t* data, std::size_t size) {
        if (!ready || deflateReset(&stream) != Z_OK) {
            return 0;
        }
        stream.next_in = const_cast<Bytef*>(data);
        stream.avail_in = static_cast<uInt>(size);
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        if (deflate(&stream, Z_FINISH) != Z_STREAM_END) {
            return 0;
        }
        return out.size() - stream.avail_out;
    }
};

KittyPainter::KittyPainter() : compressor_(std::make_unique<Compressor>()) {}

KittyPainter::~KittyPainter() = default;

std::string_view KittyPainter::removal() const { return REMOVE_ALL; }

void KittyPainter::appendPixels(const std::uint8_t* framebuffer,
                                const std::array<PaletteEntry, 256>& palette,
                                const PictureRect& rect, std::string_view control,
                                std::string& out) {
    std::size_t size = 0;
    for (int y = rect.y; y < rect.bottom(); ++y) {
        const std::uint8_t* row = framebuffer + y * Framebuffer::WIDTH;
        for (int x = rect.x; x < rect.right(); ++x) {
            const std::uint32_t pixel = ScreenRenderer::toXrgb(palette[row[x]]);
            rgb_[size++] = static_cast<std::uint8_t>(pixel >> 16);
            rgb_[size++] = static_cast<std::uint8_t>(pixel >> 8);
            rgb_[size++] = static_cast<std::uint8_t>(pixel);
        }
    }
    const std::uint8_t* data = rgb_.data();
    std::string_view compressed;
    if (const std::size_t packed = compressor_->compress(rgb_.data(), size); packed > 0) {
        data = compressor_->out.data();
        size = packed;
        compressed = ",o=z";
    }
    for (std::size_t at = 0; at < size || at == 0; at += CHUNK_BYTES) {
        const std::size_t piece = std::min(CHUNK_BYTES, size - at);
        const bool last = at + piece >= size;
        out += "\x1b_G";
        if (at == 0) {
            out += control;
            out += compressed;
            out += ',';
        }
        out += last ? "m=0;" : "m=1;";
        appendBase64(out, data + at, piece);
        out += "\x1b\\";
        if (size == 0) {
            break;
        }
    }
}

void KittyPainter::paint(const std::uint8_t* framebuffer,
                         const std::array<PaletteEntry, 256>& palette, const PictureLayout& layout,
                         const ChangedRegions& changes, std::string& out) {
    std::string& control = control_;
    if (changes.whole()) {
        out += REMOVE_ALL;
        appendMoveTo(out, layout.row, layout.column);
        // Transmit and show, 24-bit pixels, scaled to the cells, the cursor
        // left where it is, no answers.
        control = "a=T,i=";
        appendNumber(control, IMAGE_ID);
        control += ",f=24,s=";
        appendNumber(control, Framebuffer::WIDTH);
        control += ",v=";
        appendNumber(control, Framebuffer::HEIGHT);
        control += ",c=";
        appendNumber(control, layout.columns);
        control += ",r=";
        appendNumber(control, layout.rows);
        control += ",C=1,q=2";
        appendPixels(framebuffer, palette,
                     PictureRect{0, 0, Framebuffer::WIDTH, Framebuffer::HEIGHT}, control, out);
        return;
    }
    for (const PictureRect& rect : groups_.group(changes.rects(), GROUP_SLACK_PIXELS,
                                                 [](const PictureRect& r) { return r; })) {
        // Edit the picture's only frame in place.
        control = "a=f,i=";
        appendNumber(control, IMAGE_ID);
        control += ",r=1,x=";
        appendNumber(control, rect.x);
        control += ",y=";
        appendNumber(control, rect.y);
        control += ",s=";
        appendNumber(control, rect.width);
        control += ",v=";
        appendNumber(control, rect.height);
        control += ",f=24,q=2";
        appendPixels(framebuffer, palette, rect, control, out);
    }
}

}  // namespace orvanth
