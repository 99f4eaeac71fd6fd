#pragma once

#include <memory>
#include <string>

#include "hosts/terminal/PicturePainter.h"
#include "hosts/terminal/RegionGroups.h"
#include "pc/Framebuffer.h"

namespace orvanth {

// The picture through the kitty graphics protocol: sent once whole, at its
// own 320 x 200 pixels, which the terminal scales to the layout's cells; then
// only each changed rectangle, written into the picture the terminal holds.
// The pixels go compressed with zlib: mostly black, they shrink to a
// twentieth or less.
class KittyPainter final : public PicturePainter {
public:
    KittyPainter();
    ~KittyPainter() override;
    KittyPainter(const KittyPainter&) = delete;
    KittyPainter& operator=(const KittyPainter&) = delete;

    // The terminal's number for our picture.
    static constexpr int IMAGE_ID = 1;

    void paint(const std::uint8_t* framebuffer, const std::array<PaletteEntry, 256>& palette,
               const PictureLayout& layout, const ChangedRegions& changes,
               std::string& out) override;

    std::string_view removal() const override;

private:
    void appendPixels(const std::uint8_t* framebuffer, const std::array<PaletteEntry, 256>& palette,
                      const PictureRect& rect, std::string_view control, std::string& out);

    struct Compressor;
    std::unique_ptr<Compressor> compressor_;
    RegionGroups groups_;
    std::array<std::uint8_t, Framebuffer::SIZE * 3> rgb_{};
    std::string control_ = std::string(128, ' ');
};

}  // namespace orvanth
