#include <gtest/gtest.h>
#include <limits.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "capture/CaptureError.h"
#include "capture/OutputFile.h"
#include "support/TestFolder.h"

namespace orvanth::capture {
namespace {

using CaptureOutputFile = TestFolder;

TEST_F(CaptureOutputFile, AppearsUnderItsNameOnlyWhenCommitted) {
    {
        OutputFile file(path("a.png"));
        file.write("abc", 3);
        EXPECT_EQ(fileNames().size(), 1u);  // the temporary file, under another name
        EXPECT_FALSE(std::filesystem::exists(path("a.png")));
        file.commit();
    }
    EXPECT_EQ(fileNames(), std::vector<std::string>{"a.png"});
    EXPECT_EQ(readBytes(path("a.png")), (std::vector<std::uint8_t>{'a', 'b', 'c'}));
}

TEST_F(CaptureOutputFile, ReplacesAnOldFileWholeOrLeavesIt) {
    writeFileAtomically(path("a.txt"), "old", 3);
    {
        OutputFile abandoned(path("a.txt"));
        abandoned.write("new and longer", 14);
    }  // never committed: an error elsewhere ended the run
    EXPECT_EQ(fileNames(), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(readBytes(path("a.txt")), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    writeFileAtomically(path("a.txt"), "new", 3);
    EXPECT_EQ(readBytes(path("a.txt")), (std::vector<std::uint8_t>{'n', 'e', 'w'}));
}

// Any name the folder takes can be written, up to the longest (255 bytes
// here), though the temporary file's name holds the name and more: that
// copy of it is shortened, between two characters.
TEST_F(CaptureOutputFile, WritesTheLongestNamesTheFolderTakes) {
    // "é" 127 times with a byte before it or after it, 255 bytes: whatever
    // length the copy is cut to (it depends on the process number's), in
    // one of the two that length ends inside a character.
    std::string accents;
    for (int i = 0; i < 127; ++i) {
        accents += "\xC3\xA9";
    }
    for (const std::string& name : {std::string(240, 'a') + ".png", std::string(251, 'b') + ".gif",
                                    std::string(255, 'c'), "x" + accents, accents + "."}) {
        {
            OutputFile file(path(name));
            file.write("abc", 3);
            const std::vector<std::string> during = fileNames();
            ASSERT_EQ(during.size(), 1u);
            const std::string& temporary = during[0];
            EXPECT_LE(temporary.size(), 255u);
            const std::string tail = "." + std::to_string(::getpid()) + ".0.tmp";
            ASSERT_TRUE(temporary.starts_with(".") && temporary.ends_with(tail)) << temporary;
            const std::size_t copied = temporary.size() - 1 - tail.size();
            EXPECT_EQ(temporary.substr(1, copied), name.substr(0, copied));
            EXPECT_NE(static_cast<unsigned char>(name[copied]) & 0xC0, 0x80)
                << "a character cut in two";
            file.commit();
        }
        EXPECT_EQ(fileNames(), std::vector<std::string>{name});
        EXPECT_EQ(readBytes(path(name)), (std::vector<std::uint8_t>{'a', 'b', 'c'}));
        std::filesystem::remove(path(name));
    }
}

// A path as long as the system takes (4095 bytes) is written too: the
// temporary file's path keeps within it.
TEST_F(CaptureOutputFile, WritesTheLongestPathTheSystemTakes) {
    std::string folder = path("");
    const std::string name = "frame-000001.png";
    while (folder.size() + 1 + 200 + 1 + name.size() < PATH_MAX - 1) {
        folder += "/" + std::string(200, 'd');
    }
    folder += "/" + std::string(PATH_MAX - 1 - folder.size() - 2 - name.size(), 'e');
    createFolder(folder);
    const std::string longest = folder + "/" + name;
    ASSERT_EQ(longest.size(), static_cast<std::size_t>(PATH_MAX - 1));
    writeFileAtomically(longest, "abc", 3);
    EXPECT_EQ(readBytes(longest), (std::vector<std::uint8_t>{'a', 'b', 'c'}));
}

// Fills the disk as a size limit does: writes past it fail with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    sighandler_t oldHandler_;
};

TEST_F(CaptureOutputFile, AFailedWriteLeavesNoFileAndNamesTheFile) {
    const std::vector<char> picture(64 * 1024, 'x');
    try {
        FileSizeLimit limit(4096);
        writeFileAtomically(path("big.png"), picture.data(), picture.size());
        FAIL() << "the write past the limit succeeded";
    } catch (const CaptureError& error) {
        EXPECT_EQ(error.exitStatus(), EXIT_WRITE_FAILED);
        EXPECT_EQ(std::string(error.what()),
                  "cannot write " + path("big.png") + ": File too large");
    }
    EXPECT_TRUE(fileNames().empty());
}

TEST_F(CaptureOutputFile, WritesADeviceDirectlyAndReportsAFullDisk) {
    try {
        writeFileAtomically("/dev/full", "abc", 3);
        FAIL() << "/dev/full took the bytes";
    } catch (const CaptureError& error) {
        EXPECT_EQ(error.exitStatus(), EXIT_WRITE_FAILED);
        EXPECT_EQ(std::string(error.what()), "cannot write /dev/full: No space left on device");
    }
    writeFileAtomically("/dev/null", "abc", 3);  // and a device that takes them is fine
}

TEST_F(CaptureOutputFile, AFolderThatIsThereOrCanBeMadeIsFine) {
    createFolder(path("x/y/z"));
    createFolder(path("x/y/z"));
    createFolderFor(path("x/w/frame.png"));
    EXPECT_TRUE(std::filesystem::is_directory(path("x/y/z")));
    EXPECT_TRUE(std::filesystem::is_directory(path("x/w")));
    createFolderFor("screens.txt");  // the current folder
}

TEST_F(CaptureOutputFile, ReportsAFolderThatCannotBeMade) {
    writeFileAtomically(path("plain"), "", 0);
    for (const std::string& folder :
         {path("plain"), path("plain/sub"), std::string("/dev/null/x")}) {
        try {
            createFolder(folder);
            FAIL() << "made " << folder;
        } catch (const CaptureError& error) {
            EXPECT_EQ(error.exitStatus(), EXIT_WRITE_FAILED);
            EXPECT_EQ(std::string(error.what()).rfind("cannot create folder " + folder + ": ", 0),
                      0u)
                << error.what();
        }
    }
    EXPECT_THROW(OutputFile(path("")), CaptureError);  // the test folder itself
}

}  // namespace
}  // namespace orvanth::capture
