// The file calls every tool opens, renames and removes its files through,
// on Linux: the names as given, byte for byte, and the calls' own results.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "text/FileCalls.h"

namespace orvanth {
namespace {

// Each test gets an empty folder under the system's temporary folder, removed afterwards with
// whatever the test left in it. The process id in its name keeps test programs running at the same
// time apart; tests within one process reuse the name one after another.
class FileCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("orvanth-file-calls-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string in(const std::string& name) const { return (folder_ / name).string(); }
    // Reads in binary mode, so line ends come back as stored. A file that cannot be opened gives
    // an empty string, not a failure.
    static std::string contents(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder_;
};

TEST_F(FileCallsTest, OpensANameInAnyLanguageAsGiven) {
    // The b and e after the two-byte character are written \x62\x65 because a hex escape takes in
    // every hex digit that follows it: \xBCbe would be one escape too large for a char.
    const std::string name = in("Flug \xC3\xBC\x62\x65r \xE9\xA3\x9E\xE8\xA1\x8C.keys");
    std::FILE* file = openFile(name, "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("start Space\r\n", file);  // written as given, carriage return and all
    std::fclose(file);
    EXPECT_EQ(contents(name), "start Space\r\n");
    EXPECT_EQ(nameOf(pathOf(name)), name);
    EXPECT_EQ(fileKind(name), FileKind::PlainFile);
}

TEST_F(FileCallsTest, DescriptorsAreNotHandedOnAndRefuseWhatExists) {
    const std::string name = in("shot.png");
    const int descriptor = openFileDescriptor(name, O_WRONLY | O_CREAT | O_EXCL);
    ASSERT_GE(descriptor, 0);
    // The flags passed above do not ask for close-on-exec, so openFileDescriptor() has to add it
    // itself.
    EXPECT_NE(::fcntl(descriptor, F_GETFD) & FD_CLOEXEC, 0);
    ::close(descriptor);
    EXPECT_LT(openFileDescriptor(name, O_WRONLY | O_CREAT | O_EXCL), 0);
    EXPECT_EQ(errno, EEXIST);
}

TEST_F(FileCallsTest, RenamingReplacesTheFileOfThatName) {
    const std::string written = in(".flight.gif.1.tmp");
    const std::string kept = in("flight.gif");
    // Each stream is a temporary, closed at the end of its statement, so both files are complete
    // before the rename.
    for (const auto& [path, text] : {std::pair{written, "new"}, std::pair{kept, "old"}}) {
        std::ofstream(path, std::ios::binary) << text;
    }
    ASSERT_EQ(renameFile(written, kept), 0);
    EXPECT_EQ(contents(kept), "new");
    EXPECT_EQ(fileKind(written), FileKind::Missing);
    EXPECT_EQ(removeFile(kept), 0);
    EXPECT_EQ(fileKind(kept), FileKind::Missing);
    EXPECT_NE(removeFile(kept), 0);
}

TEST_F(FileCallsTest, TellsFilesFromFoldersAndDevices) {
    EXPECT_EQ(fileKind(folder_.string()), FileKind::Folder);
    EXPECT_EQ(fileKind("/dev/null"), FileKind::Other);
    EXPECT_EQ(fileKind(in("nothing")), FileKind::Missing);
}

TEST(FileCalls, TheFolderPartEndsAtTheLastSlash) {
    // The length counts the slash itself: out/flight.gif gives 4 for "out/". A backslash is an
    // ordinary character in a Linux name, so a\b.gif has no folder part.
    const struct {
        const char* path;
        std::size_t folder;
    } cases[] = {{"flight.gif", 0}, {"out/flight.gif", 4}, {"/flight.gif", 1},
                 {"a/b/", 4},       {"a\\b.gif", 0},       {"", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(folderLength(c.path), c.folder) << c.path;
    }
}

}  // namespace
}  // namespace orvanth
