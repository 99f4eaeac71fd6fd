/*
 * Decodes PNG and GIF files held in memory, feeding libpng and giflib through callbacks that share
 * one cursor type over the byte vector. decodePng combines what libpng reports with a separate
 * walk over the raw chunks. decodeGif lets giflib read the whole file, then paints the images one
 * after another on a canvas and keeps a copy after each. A file that cannot be decoded comes back
 * with ok false.
 */
#pragma once

#include <gif_lib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Reads the PNG and GIF files the capture writes back into plain values, with
// no conversion, so tests can look at palette indices and delays.
namespace orvanth::capture::reading {

struct Png {
    bool ok = false;
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colourType = -1;
    std::vector<png_color> palette;
    std::vector<std::uint8_t> pixels;  // rows as stored: indices, or RGB triples
    int chunkCount = 0;                // chunks besides IHDR, PLTE, IDAT, IEND
    // The pHYs chunk's pixels per unit across and down; 0 and 0 without one.
    std::uint32_t pixelsPerUnitX = 0;
    std::uint32_t pixelsPerUnitY = 0;
};

// A read cursor over bytes it does not own; the vector must outlive the decoding. The field at is
// the offset of the next unread byte.
struct MemoryReader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at;
};

// png_error does not return: it jumps back to the setjmp in decodePngInto, so the copy below is
// not reached when the input is too short.
inline void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (reader->at + length > reader->bytes->size()) {
        png_error(png, "read past the end");
    }
    std::memcpy(out, reader->bytes->data() + reader->at, length);
    reader->at += length;
}

// On failure, out keeps whatever fields were filled before the error, so callers should look at
// the result first.
inline bool decodePngInto(const std::vector<std::uint8_t>& bytes, Png* out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{&bytes, 0};
    // The first pass returns 0 and goes on. Any later libpng error lands here again with a
    // non-zero value, and the structs are freed. Both pointers are set before this line, so they
    // still hold their values after the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Has to be in place before png_read_info, which already pulls bytes through it.
    png_set_read_fn(png, &reader, readFromMemory);
    png_read_info(png, info);
    out->width = static_cast<int>(png_get_image_width(png, info));
    out->height = static_cast<int>(png_get_image_height(png, info));
    out->bitDepth = png_get_bit_depth(png, info);
    out->colourType = png_get_color_type(png, info);
    png_colorp entries = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &entries, &count) != 0) {
        // Copied because the entries belong to info, which is destroyed below.
        out->palette.assign(entries, entries + count);
    }
    png_uint_32 perUnitX = 0;
    png_uint_32 perUnitY = 0;
    int unit = 0;
    if (png_get_pHYs(png, info, &perUnitX, &perUnitY, &unit) != 0) {
        out->pixelsPerUnitX = perUnitX;
        out->pixelsPerUnitY = perUnitY;
    }
    // No transformation is requested, so this is the size of a row as stored: 320 pixels take 320
    // bytes as 8-bit indices and 960 as 8-bit RGB.
    const png_size_t rowBytes = png_get_rowbytes(png, info);
    out->pixels.resize(rowBytes * static_cast<png_size_t>(out->height));
    for (int y = 0; y < out->height; ++y) {
        png_read_row(png, out->pixels.data() + rowBytes * static_cast<png_size_t>(y), nullptr);
    }
    // Reads on to the IEND chunk, so a file cut off after its last row still counts as a failure.
    png_read_end(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Counts the chunks other than the four every PNG of ours needs.
inline int extraChunks(const std::vector<std::uint8_t>& bytes) {
    int extra = 0;
    // Starts after the 8-byte signature and goes on while a length and a type still fit. Empty
    // input gives 0.
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        // Chunk lengths are stored highest byte first: 0, 0, 3, 0 is 768, a palette of 256
        // colours.
        const std::uint32_t length = (std::uint32_t{bytes[at]} << 24) | (bytes[at + 1] << 16) |
                                     (bytes[at + 2] << 8) | bytes[at + 3];
        const std::string type(bytes.begin() + static_cast<long>(at) + 4,
                               bytes.begin() + static_cast<long>(at) + 8);
        if (type != "IHDR" && type != "PLTE" && type != "IDAT" && type != "IEND") {
            ++extra;
        }
        // Length, type and checksum take 4 bytes each besides the data: an IHDR of 13 bytes at
        // offset 8 puts the next chunk at 33.
        at += 12 + length;
    }
    return extra;
}

inline Png decodePng(const std::vector<std::uint8_t>& bytes) {
    Png result;
    result.ok = decodePngInto(bytes, &result);
    // Counted from the raw bytes, so it is filled in even when libpng rejected the file.
    result.chunkCount = extraChunks(bytes);
    return result;
}

// An animated GIF as the pictures a viewer shows, one per image, each
// composed over the previous one, with their delays.
struct Gif {
    bool ok = false;
    int width = 0;
    int height = 0;
    bool loops = false;
    // In hundredths of a second, the unit GIF stores.
    std::vector<int> delays;
    std::vector<std::vector<std::uint8_t>> pictures;  // palette indices
    std::vector<std::vector<GifColorType>> palettes;  // the table each image uses
};

// At the end of the data this returns fewer bytes than asked for, which giflib takes as a read
// error; there is no jump as with libpng.
inline int readGifFromMemory(GifFileType* gif, GifByteType* out, int length) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    const std::size_t left = reader->bytes->size() - reader->at;
    const std::size_t n = std::min(left, static_cast<std::size_t>(length));
    std::memcpy(out, reader->bytes->data() + reader->at, n);
    reader->at += n;
    return static_cast<int>(n);
}

inline Gif decodeGif(const std::vector<std::uint8_t>& bytes) {
    Gif result;
    MemoryReader reader{&bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, readGifFromMemory, &error);
    if (gif == nullptr) {
        return result;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        // The file was opened successfully, so it has to be closed on this path too.
        DGifCloseFile(gif, &error);
        return result;
    }
    result.width = gif->SWidth;
    result.height = gif->SHeight;
    // Lives across all images: one that covers part of the screen leaves the rest as the images
    // before it painted it.
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(gif->SWidth * gif->SHeight), 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        // Zeroed first, so an image without a control block gets a delay of 0.
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        result.delays.push_back(control.DelayTime);
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            // The length is tested before the bytes are compared, so memcmp stays within the
            // block. The presence of the block is enough; its repeat count is not read.
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
                result.loops = true;
            }
        }
        const GifImageDesc& desc = image.ImageDesc;
        for (int y = 0; y < desc.Height; ++y) {
            for (int x = 0; x < desc.Width; ++x) {
                // The image's place is relative to the whole screen: with a width of 320, Left 10
                // and Top 2, its first pixel goes to index 650.
                canvas[static_cast<std::size_t>((desc.Top + y) * gif->SWidth + desc.Left + x)] =
                    image.RasterBits[y * desc.Width + x];
            }
        }
        result.pictures.push_back(canvas);
        // An image's own table takes precedence over the one shared by the file. The colours are
        // copied, since closing the file frees both.
        const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
        result.palettes.emplace_back(map->Colors, map->Colors + map->ColorCount);
    }
    DGifCloseFile(gif, &error);
    result.ok = true;
    return result;
}

}  // namespace orvanth::capture::reading
