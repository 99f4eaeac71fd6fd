#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "capture/OutputFile.h"
#include "images/Rgb.h"
#include "pc/ChangedRegions.h"

struct GifFileType;
struct ColorMapObject;

namespace orvanth::capture {

// Writes an animated GIF of 256-colour pictures, one image at a time, into an
// OutputFile: the file carries its name only once finish() has written it
// whole. The first image's palette is the global colour table; an image whose
// palette differs from it brings its own. After the first image only the
// rectangle that changed is stored, over the picture shown before, which
// keeps a wireframe flight small. The animation loops forever.
class GifWriter {
public:
    GifWriter(const std::string& path, int width, int height);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // Adds a picture of width x height palette indices, shown for
    // delayCentiseconds hundredths of a second. `changed` covers every pixel
    // that differs from the picture added before, in this picture's pixels
    // (it may cover more; the rectangle around it is stored). The first
    // picture, and one whose palette differs from the one before, are stored
    // whole whatever it says.
    void addImage(const std::uint8_t* pixels, const RgbPalette& palette,
                  const ChangedRegions& changed, int delayCentiseconds);
    void finish();

    int imageCount() const { return imageCount_; }

private:
    struct Rectangle {
        int left, top, width, height;
    };
    static int writeBytes(GifFileType* gif, const std::uint8_t* bytes, int length);
    void check(int result);
    [[noreturn]] void failEncoding(int errorCode);
    Rectangle changedRectangle(const ChangedRegions& changed) const;
    void writeLoopForever();

    OutputFile file_;
    int width_;
    int height_;
    GifFileType* gif_ = nullptr;
    ColorMapObject* globalColours_ = nullptr;
    ColorMapObject* imageColours_ = nullptr;
    RgbPalette globalPalette_{};
    RgbPalette previousPalette_{};
    std::vector<std::uint8_t> row_;
    int imageCount_ = 0;
    std::exception_ptr failure_;  // what stopped the output callback
    bool abandoned_ = false;      // closing without finishing: write nothing more
};

}  // namespace orvanth::capture
