#include "capture/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "capture/CaptureError.h"
#include "capture/TemporaryFiles.h"
#include "text/FileCalls.h"
#include "text/ShownText.h"

namespace orvanth::capture {

namespace {

// Names that cannot be replaced by renaming: standard output and anything
// that exists and is not a plain file.
bool writesDirectly(const std::string& path) {
    if (path == "-") {
        return true;
    }
    return fileKind(path) == FileKind::Other;
}

// "folder/.name.PID.N.tmp", next to the final file, so that the rename stays
// on one file system. The temporary name is kept within the longest name the
// folder takes, and its path within the longest path, by shortening the copy
// of the file's name in it (between two characters, never inside one): any
// name the folder takes can be written.
std::string temporaryNameFor(const std::string& path, int attempt) {
    const std::size_t nameStart = folderLength(path);
    const std::string folder = path.substr(0, nameStart);
    std::string tail = ".";
    tail += std::to_string(::getpid());
    tail += '.';
    tail += std::to_string(attempt);
    tail += ".tmp";
    const std::size_t pathRoom = folder.size() < PATH_MAX ? PATH_MAX - 1 - folder.size() : 0;
    const std::size_t longestName = std::min(longestFileNameIn(folder), pathRoom);
    const std::size_t fixed = 1 + tail.size();  // the leading dot and the tail
    std::size_t kept =
        std::min(path.size() - nameStart, longestName > fixed ? longestName - fixed : 0);
    while (kept > 0 && nameStart + kept < path.size() &&
           (static_cast<unsigned char>(path[nameStart + kept]) & 0xC0) == 0x80) {
        --kept;  // a UTF-8 character's continuation byte: the character goes whole
    }
    // Appended piece by piece: GCC's optimiser takes "." + a temporary for
    // an overlapping copy and warns of it.
    std::string name = folder;
    name += '.';
    name.append(path, nameStart, kept);
    name += tail;
    return name;
}

constexpr int TEMPORARY_NAME_ATTEMPTS = 100;

std::string describe(int error) { return std::strerror(error); }

}  // namespace

OutputFile::OutputFile(std::string path, Access access) : path_(std::move(path)) {
    const bool readBack = access == Access::ReadBack;
    if (writesDirectly(path_)) {
        if (path_ == "-" && readBack) {
            fail(ESPIPE);
        }
        file_ = path_ == "-" ? stdout : openFile(path_, readBack ? "w+b" : "wb");
        if (file_ == nullptr) {
            fail(errno);
        }
        return;
    }
    if (fileKind(path_) == FileKind::Folder) {
        fail(EISDIR);
    }
    int descriptor = -1;
    for (int attempt = 0; descriptor < 0 && attempt < TEMPORARY_NAME_ATTEMPTS; ++attempt) {
        temporaryPath_ = temporaryNameFor(path_, attempt);
        // Known to the signal handlers before it exists, so that no moment
        // leaves it unknown.
        temporarySlot_ = TemporaryFiles::remember(temporaryPath_);
        descriptor =
            openFileDescriptor(temporaryPath_, (readBack ? O_RDWR : O_WRONLY) | O_CREAT | O_EXCL);
        const int openError = errno;
        if (descriptor < 0) {
            TemporaryFiles::forget(temporarySlot_);
            temporarySlot_ = -1;
            errno = openError;
            if (openError != EEXIST) {
                break;
            }
        }
    }
    if (descriptor < 0) {
        const int error = errno;
        temporaryPath_.clear();
        fail(error);
    }
    file_ = ::fdopen(descriptor, readBack ? "w+b" : "wb");
    if (file_ == nullptr) {
        const int error = errno;
        ::close(descriptor);
        fail(error);
    }
}

OutputFile::~OutputFile() {
    if (!committed_) {
        discard();
    }
}

void OutputFile::write(const void* data, std::size_t size) {
    if (size > 0 && std::fwrite(data, 1, size, file_) != size) {
        fail(errno);
    }
}

int OutputFile::descriptor() const { return ::fileno(file_); }

void OutputFile::commit() {
    if (std::fflush(file_) != 0) {
        fail(errno);
    }
    if (file_ == stdout) {
        file_ = nullptr;
        committed_ = true;
        return;
    }
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) {
        fail(errno);
    }
    if (!temporaryPath_.empty() && renameFile(temporaryPath_, path_) != 0) {
        fail(errno);
    }
    TemporaryFiles::forget(temporarySlot_);
    temporarySlot_ = -1;
    committed_ = true;
}

void OutputFile::fail(int error) {
    discard();
    throw writeError("cannot write " +
                     (path_ == "-" ? std::string("standard output") : shownPath(path_)) + ": " +
                     describe(error));
}

void OutputFile::discard() {
    if (file_ != nullptr && file_ != stdout) {
        std::fclose(file_);
    }
    file_ = nullptr;
    if (!temporaryPath_.empty()) {
        removeFile(temporaryPath_);
        temporaryPath_.clear();
    }
    TemporaryFiles::forget(temporarySlot_);
    temporarySlot_ = -1;
}

void writeFileAtomically(const std::string& path, const void* data, std::size_t size) {
    OutputFile file(path);
    file.write(data, size);
    file.commit();
}

void createFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(pathOf(folder), error);
    if (error || !std::filesystem::is_directory(pathOf(folder), error)) {
        const std::string reason =
            error ? error.message()
                  : describe(std::filesystem::exists(pathOf(folder)) ? ENOTDIR : ENOENT);
        throw writeError("cannot create folder " + shownPath(folder) + ": " + reason);
    }
}

void createFolderFor(const std::string& path) {
    if (path == "-") {
        return;
    }
    const std::filesystem::path parent = pathOf(path).parent_path();
    if (!parent.empty()) {
        createFolder(nameOf(parent));
    }
}

}  // namespace orvanth::capture
