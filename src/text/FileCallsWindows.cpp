// Windows: the wide calls, with the name converted from UTF-8.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>

#include "text/FileCalls.h"
#include "text/WideText.h"

namespace orvanth {

std::filesystem::path pathOf(const std::string& name) { return wideOf(name); }

std::string nameOf(const std::filesystem::path& path) { return utf8Of(path.wstring()); }

std::FILE* openFile(const std::string& path, const char* mode) {
    return _wfopen(wideOf(path).c_str(), wideOf(mode).c_str());
}

int openFileDescriptor(const std::string& path, int flags, int permissions) {
    // _O_BINARY keeps a line end from being written as two bytes. The runtime knows only the
    // owner's read and write bits, so the default 0666 is cut to 0600.
    return _wopen(wideOf(path).c_str(), flags | _O_BINARY | _O_NOINHERIT,
                  permissions & (_S_IREAD | _S_IWRITE));
}

int renameFile(const std::string& from, const std::string& to) {
    // Without the replace flag the move would fail where `to` exists, unlike POSIX rename().
    if (MoveFileExW(wideOf(from).c_str(), wideOf(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0) {
        return 0;
    }
    // A Win32 call leaves its error in GetLastError() and not in errno, so it is carried over by
    // hand: access denied becomes EACCES and anything else EIO.
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return -1;
}

int removeFile(const std::string& path) { return _wremove(wideOf(path).c_str()); }

std::size_t folderLength(const std::string& path) {
    // "C:notes.txt" has its colon at 1 and gives 2, so the drive stays with the folder part.
    const std::size_t separator = path.find_last_of("/\\:");
    return separator == std::string::npos ? 0 : separator + 1;
}

// NTFS's and FAT's longest name, in UTF-16 units: as many bytes at least.
std::size_t longestFileNameIn(const std::string&) { return 255; }

FileKind fileKind(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(wideOf(path).c_str());
    // A failure of whatever cause, a missing folder on the way included, ends here.
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return FileKind::Missing;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return FileKind::Folder;
    }
    return (attributes & FILE_ATTRIBUTE_DEVICE) != 0 ? FileKind::Other : FileKind::PlainFile;
}

}  // namespace orvanth
