#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace orvanth::capture {

// A file being written that appears under its name only once it is whole.
// The bytes go to a temporary file in the same folder (its name no longer
// than the folder takes, whatever the final name's length), which commit()
// renames over the final name; a file that is not committed (a failed write, an
// error elsewhere) is removed, so a half-written file never carries the final
// name. "-" means standard output, and a name that is a device or a pipe
// (such as /dev/full) is written directly, since neither can be renamed over.
// A signal that ends the run removes the temporary file too (TemporaryFiles).
// Every failure throws a write error naming the file.
//
// A file opened for ReadBack is also readable and seekable, by its
// descriptor, for a writer that goes back over what it wrote (a video's
// index is written last and moved to the front); such a file cannot be
// standard output.
class OutputFile {
public:
    enum class Access { WriteOnly, ReadBack };

    explicit OutputFile(std::string path, Access access = Access::WriteOnly);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(const void* data, std::size_t size);
    void commit();

    const std::string& path() const { return path_; }
    // The open file's descriptor, for positioned reads and writes.
    int descriptor() const;
    // Removes the unfinished file and throws the write error for `error`
    // (an errno value), as a failed write() does.
    [[noreturn]] void fail(int error);
    // Removes the unfinished file, for a writer that fails for a reason of
    // its own and throws its own error.
    void discardUnfinished() { discard(); }

private:
    void discard();

    std::string path_;
    std::string temporaryPath_;  // empty when writing straight to path_
    int temporarySlot_ = -1;     // where the signal handlers know of it
    std::FILE* file_ = nullptr;
    bool committed_ = false;
};

// Writes a whole file at once through an OutputFile.
void writeFileAtomically(const std::string& path, const void* data, std::size_t size);

// Makes sure a folder exists, creating it and its parents as needed; a write
// error naming the folder if that cannot be done.
void createFolder(const std::string& folder);

// Creates the folder a file is to be written in.
void createFolderFor(const std::string& path);

}  // namespace orvanth::capture
