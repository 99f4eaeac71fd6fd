/*
 * Opens the video's file and turns a reason for failure into a write error naming that file.
 */
#include "capture/VideoOutput.h"

#include "capture/CaptureError.h"
#include "text/ShownText.h"

namespace orvanth::capture {

// file_ is declared before writer_, so it is already constructed when the writer receives *this.
VideoOutput::VideoOutput(const std::string& path, const video::VideoFormat& format, int width,
                         int height)
    : file_(path, OutputFile::Access::ReadBack), writer_(*this, format, width, height) {}

void VideoOutput::failBecause(const std::string& reason) {
    file_.discardUnfinished();
    throw writeError("cannot write " + shownPath(file_.path()) + ": " + reason);
}

}  // namespace orvanth::capture
