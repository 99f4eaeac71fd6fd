#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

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
