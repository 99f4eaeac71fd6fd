/*
 * Encodes palette-index or 32-bit pixels as a PNG in memory through libpng. Each public method
 * empties the encoder's byte buffer, describes the work in a PngJob and passes it to runPngJob(),
 * which configures libpng, writes the header and then feeds it one row at a time. Output comes
 * back through appendBytes() into that same buffer. Failures inside libpng end as a false return,
 * which the public methods turn into an exception once the C frames are gone.
 */
#include "images/PngEncoder.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <stdexcept>

namespace orvanth {

namespace {

// Both true-colour formats read 32-bit pixels: Xrgb drops the top byte, Argb writes it as alpha.
enum class PixelFormat { Indexed, Xrgb, Argb };

// What one encoding needs, gathered so that the part under setjmp touches
// nothing but plain values and pointers.
struct PngJob {
    PixelFormat format;
    const void* pixels;
    int width;
    int height;
    // Read for Indexed only; the true-colour jobs leave it null.
    const RgbPalette* palette;
    PixelAspect aspect;
    std::vector<std::uint8_t>* bytes;
    std::uint8_t* row;  // width * 4 bytes, for converting true-colour rows
};

// libpng calls this with each piece of output. A failed allocation becomes a libpng error here, so
// no C++ exception travels through libpng's C code.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    try {
        bytes->insert(bytes->end(), data, data + length);
    } catch (...) {
        png_error(png, "out of memory");
    }
}

// The bytes are already in the vector, so there is nothing to flush. A null callback would make
// libpng fall back to its stdio flush, which expects a FILE pointer.
void flushNothing(png_structp) {}

// Runs libpng over the job. libpng reports errors by long jump, so this
// frame holds no object with a destructor.
bool runPngJob(const PngJob& job) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Returns zero when first called; an error in a libpng call further down comes back here with
    // a nonzero value, and both structs are freed before failing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, job.bytes, appendBytes, flushNothing);
    // The strongest deflate level: the same pixels, about 8 % smaller than at
    // the default level, at some 3 ms more a 320 x 200 frame.
    png_set_compression_level(png, Z_BEST_COMPRESSION);
    if (job.format == PixelFormat::Indexed) {
        png_set_IHDR(png, info, static_cast<png_uint_32>(job.width),
                     static_cast<png_uint_32>(job.height), 8, PNG_COLOR_TYPE_PALETTE,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_color entries[256];
        for (int i = 0; i < 256; ++i) {
            entries[i] = {(*job.palette)[i].red, (*job.palette)[i].green, (*job.palette)[i].blue};
        }
        png_set_PLTE(png, info, entries, 256);
        // Palette indices are labels rather than amounts, so differences between neighbours seldom
        // compress better than the indices themselves.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    } else {
        png_set_IHDR(png, info, static_cast<png_uint_32>(job.width),
                     static_cast<png_uint_32>(job.height), 8,
                     job.format == PixelFormat::Argb ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    }
    if (!job.aspect.square()) {
        // Pixels per unit across and down: a pixel 5 wide for 6 tall is 6
        // across for 5 down.
        png_set_pHYs(png, info, static_cast<png_uint_32>(job.aspect.height),
                     static_cast<png_uint_32>(job.aspect.width), PNG_RESOLUTION_UNKNOWN);
    }
    // Writes what was set above, so the header, palette and pixel shape must all be in place by
    // now.
    png_write_info(png, info);
    for (int y = 0; y < job.height; ++y) {
        // Counted in pixels, not bytes: the typed pointers below turn it into one or four bytes a
        // pixel.
        const auto offset = static_cast<std::size_t>(y) * static_cast<std::size_t>(job.width);
        if (job.format == PixelFormat::Indexed) {
            // libpng takes a non-const row but only reads it.
            png_write_row(
                png, const_cast<png_bytep>(static_cast<const std::uint8_t*>(job.pixels) + offset));
        } else {
            const std::uint32_t* source = static_cast<const std::uint32_t*>(job.pixels) + offset;
            const int channels = job.format == PixelFormat::Argb ? 4 : 3;
            for (int x = 0; x < job.width; ++x) {
                std::uint8_t* out = job.row + channels * x;
                // Shifts take the colours by value, whatever the machine's byte order: 0x80FF4020
                // gives FF, 40, 20 and, with four channels, alpha 80.
                out[0] = static_cast<std::uint8_t>(source[x] >> 16);
                out[1] = static_cast<std::uint8_t>(source[x] >> 8);
                out[2] = static_cast<std::uint8_t>(source[x]);
                if (channels == 4) {
                    out[3] = static_cast<std::uint8_t>(source[x] >> 24);
                }
            }
            // libpng is done with the row when this returns, so the one buffer serves every row.
            png_write_row(png, job.row);
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

// The result refers to the encoder's own buffer, so it holds only until the next encode call on
// the same encoder; copy it to keep it longer. On a throw the buffer may hold part of a PNG.
const std::vector<std::uint8_t>& PngEncoder::encodeIndexed(const std::uint8_t* pixels, int width,
                                                           int height, const RgbPalette& palette,
                                                           PixelAspect aspect) {
    bytes_.clear();
    const PngJob job{
        PixelFormat::Indexed, pixels, width, height, &palette, aspect, &bytes_, nullptr};
    if (!runPngJob(job)) {
        throw std::runtime_error("PNG encoding failed");
    }
    return bytes_;
}

const std::vector<std::uint8_t>& PngEncoder::encodeRgb(const std::uint32_t* pixels, int width,
                                                       int height, PixelAspect aspect) {
    bytes_.clear();
    // Three bytes a pixel, since the top byte is dropped: 960 for a row of 320. Sized here because
    // runPngJob() must own nothing that needs a destructor.
    row_.resize(static_cast<std::size_t>(width) * 3);
    const PngJob job{PixelFormat::Xrgb, pixels, width,   height,
                     nullptr,           aspect, &bytes_, row_.data()};
    if (!runPngJob(job)) {
        throw std::runtime_error("PNG encoding failed");
    }
    return bytes_;
}

const std::vector<std::uint8_t>& PngEncoder::encodeArgb(const std::uint32_t* pixels, int width,
                                                        int height) {
    bytes_.clear();
    row_.resize(static_cast<std::size_t>(width) * 4);
    const PngJob job{PixelFormat::Argb, pixels, width, height, nullptr, {}, &bytes_, row_.data()};
    if (!runPngJob(job)) {
        throw std::runtime_error("PNG encoding failed");
    }
    return bytes_;
}

}  // namespace orvanth
