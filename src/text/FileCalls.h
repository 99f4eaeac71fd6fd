#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

namespace orvanth {

// The C library's calls on a file named in UTF-8, as the command line, the
// settings and the folders give every name. On Linux they are the calls
// themselves. On Windows they are the wide calls, since the narrow ones read
// a name in the system's code page and cannot open a file named in another
// language; and files are opened in binary, every byte written as given.
// Each fails as the call it stands for does, with errno saying why.

// fopen().
std::FILE* openFile(const std::string& path, const char* mode);
// open() with `flags` (O_RDWR, O_CREAT, O_EXCL, ...), never handed on to a
// program started later and never taken as a controlling terminal.
int openFileDescriptor(const std::string& path, int flags, int permissions = 0666);
// rename(): `to` is replaced when it exists, on Windows too.
int renameFile(const std::string& from, const std::string& to);
// remove() of a file.
int removeFile(const std::string& path);

// The length of the folder part of `path`, its last separator included: 0
// for a name alone. Windows takes '\\' and a drive's colon too.
std::size_t folderLength(const std::string& path);
// The longest name of a file `folder` takes ("" for the current folder).
std::size_t longestFileNameIn(const std::string& folder);

// A name as std::filesystem takes it, and back. On Windows that is its wide
// form, since the library reads a narrow name in the system's code page.
std::filesystem::path pathOf(const std::string& name);
std::string nameOf(const std::filesystem::path& path);

// What a name stands for, as stat() finds it.
enum class FileKind { Missing, PlainFile, Folder, Other };
FileKind fileKind(const std::string& path);

}  // namespace orvanth
