#pragma once

#include <string>

namespace orvanth::video {

// Where a video's bytes go: a file open for reading and writing at any
// place, since the muxer goes back over what it wrote, which its owner
// makes whole under its name or removes. A failure goes through one of the
// fail calls, which leave no unfinished file and throw the owner's own
// error, naming the file.
class VideoFile {
public:
    virtual ~VideoFile() = default;

    virtual int descriptor() const = 0;
    // A call on the file failed with this errno value.
    [[noreturn]] virtual void failWithError(int error) = 0;
    // Something else went wrong, as said.
    [[noreturn]] virtual void failBecause(const std::string& reason) = 0;
    // The video is whole.
    virtual void commit() = 0;
};

}  // namespace orvanth::video
