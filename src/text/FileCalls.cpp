/*
 * Passes file names as C strings to the POSIX and C library calls and hands most results back
 * untouched, errno with them, while fileKind and longestFileNameIn turn a failure into an ordinary
 * value.
 */
#include "text/FileCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace orvanth {

std::FILE* openFile(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

int openFileDescriptor(const std::string& path, int flags, int permissions) {
    // O_CLOEXEC goes in with the open itself, so no other thread can start a program between the
    // open and a later fcntl().
    return ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, permissions);
}

int renameFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str());
}

int removeFile(const std::string& path) { return ::unlink(path.c_str()); }

std::size_t folderLength(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // "a/b.txt" has its slash at 1 and gives 2.
    return slash == std::string::npos ? 0 : slash + 1;
}

std::size_t longestFileNameIn(const std::string& folder) {
    const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    // pathconf() gives -1 both on failure and for no limit; either falls back to NAME_MAX.
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

std::filesystem::path pathOf(const std::string& name) { return name; }

std::string nameOf(const std::filesystem::path& path) { return path.string(); }

FileKind fileKind(const std::string& path) {
    struct stat info {};
    // stat() follows links, so a link to nothing is Missing too.
    if (::stat(path.c_str(), &info) != 0) {
        return FileKind::Missing;
    }
    return S_ISREG(info.st_mode)   ? FileKind::PlainFile
           : S_ISDIR(info.st_mode) ? FileKind::Folder
                                   : FileKind::Other;
}

}  // namespace orvanth
