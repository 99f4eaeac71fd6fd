#pragma once

#include <cstdint>
#include <string>

#include "capture/OutputFile.h"
#include "images/Rgb.h"
#include "video/VideoFile.h"
#include "video/VideoFormat.h"
#include "video/VideoWriter.h"

namespace orvanth::capture {

// The run's video: the VideoWriter's bytes in an OutputFile opened for read
// back, so the video carries its name only once whole and a signal removes
// it unfinished; its failures are the tool's write errors, naming the file.
class VideoOutput : private video::VideoFile {
public:
    VideoOutput(const std::string& path, const video::VideoFormat& format, int width, int height);

    void addFrame(const std::uint8_t* pixels, const RgbPalette& palette) {
        writer_.addFrame(pixels, palette);
    }
    void finish() { writer_.finish(); }
    int frameCount() const { return writer_.frameCount(); }

private:
    int descriptor() const override { return file_.descriptor(); }
    [[noreturn]] void failWithError(int error) override { file_.fail(error); }
    [[noreturn]] void failBecause(const std::string& reason) override;
    void commit() override { file_.commit(); }

    OutputFile file_;
    video::VideoWriter writer_;
};

}  // namespace orvanth::capture
