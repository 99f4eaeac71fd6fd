/*
 * Records the window's frames into a video file without encoding on the frame loop's thread.
 * toggle() starts or stops a video, frameDrawn() copies a frame into a ring of slots, and
 * encode(), on a thread of its own, takes them out in order and adds the matching stretch of
 * sound. The two threads share the ring, its two counters and the ending flags under one mutex,
 * while recording_ belongs to the frame loop alone. Stopping only marks the end, so the thread
 * still encodes what the ring holds; end() waits for that.
 */
#include "hosts/window/recording/VideoRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "hosts/common/BeepTone.h"
#include "hosts/window/desktop/DesktopFolders.h"
#include "images/DacPalette.h"
#include "platform/Platform.h"
#include "text/ShownText.h"
#include "video/VideoFile.h"
#include "video/VideoWriter.h"

namespace orvanth {

namespace {

constexpr int WIDTH = Platform::SCREEN_WIDTH;
constexpr int HEIGHT = Platform::SCREEN_HEIGHT;
constexpr int MOST_NUMBERS = 1'000'000;

// A video file made under its own new name, written in place: removed if
// it cannot be finished, so that a half video never carries a name.
class NewVideoFile : public video::VideoFile {
public:
    // Takes over the descriptor: from here on this object closes it, in commit(), discard() or the
    // destructor.
    NewVideoFile(int descriptor, std::string path)
        : descriptor_(descriptor), path_(std::move(path)) {}
    // A descriptor still open means commit() was never reached, so the unfinished file goes. After
    // commit() or a failure it is -1 and nothing is left to do.
    ~NewVideoFile() override {
        if (descriptor_ >= 0) {
            discard();
        }
    }
    NewVideoFile(const NewVideoFile&) = delete;
    NewVideoFile& operator=(const NewVideoFile&) = delete;

    int descriptor() const override { return descriptor_; }
    // The reason is made into a string before failBecause() discards the file, so closing and
    // unlinking cannot change it.
    [[noreturn]] void failWithError(int error) override { failBecause(std::strerror(error)); }
    [[noreturn]] void failBecause(const std::string& reason) override {
        discard();
        throw std::runtime_error("cannot write the video " + shownPath(path_) + ": " + reason);
    }
    void commit() override {
        // Closing can be what first reports a failed write, so its result decides whether the file
        // stays. The descriptor is given up either way, or the destructor would close it a second
        // time.
        const int closed = ::close(descriptor_);
        descriptor_ = -1;
        if (closed != 0) {
            // Kept before unlink(), which may set errno itself.
            const int error = errno;
            ::unlink(path_.c_str());
            throw std::runtime_error("cannot write the video " + shownPath(path_) + ": " +
                                     std::strerror(error));
        }
    }
    const std::string& path() const { return path_; }

private:
    void discard() {
        ::close(descriptor_);
        descriptor_ = -1;
        ::unlink(path_.c_str());
    }

    int descriptor_;
    std::string path_;
};

}  // namespace

// The format is held by reference and must outlive the recorder.
VideoRecorder::VideoRecorder(std::string folder, const video::VideoFormat& format, std::FILE* log)
    : folder_(folder.empty() ? defaultFolder() : std::move(folder)), format_(format), log_(log) {}

VideoRecorder::~VideoRecorder() { end(); }

std::string VideoRecorder::defaultFolder() { return desktopFolder("XDG_VIDEOS_DIR"); }

void VideoRecorder::toggle() {
    if (recording_) {
        stop();
    } else {
        start();
    }
}

void VideoRecorder::end() {
    if (recording_) {
        stop();
    }
    // Joined even when nothing is being recorded: a video stopped by toggle() may still be
    // encoding, and destroying a joinable std::thread would terminate the process.
    if (thread_.joinable()) {
        thread_.join();
    }
}

void VideoRecorder::start() {
    // The last video's thread has its frames; it ends on its own.
    if (thread_.joinable()) {
        thread_.join();
    }
    // The slots are made for the first video and reused by later ones.
    if (ring_.empty()) {
        ring_.resize(RING_FRAMES);
        for (Frame& frame : ring_) {
            frame.pixels.resize(static_cast<std::size_t>(WIDTH) * HEIGHT);
        }
    }
    // Set without the lock, as the previous thread has been joined and the new one has not
    // started.
    framesPut_ = 0;
    framesTaken_ = 0;
    ending_ = false;
    fellBehind_ = false;
    // A copy for this video: setDisplayMillihertz() may change the other while the thread computes
    // sound from this one.
    videoMillihertz_ = displayMillihertz_;
    recording_ = true;
    thread_ = std::thread([this] { encode(); });
}

void VideoRecorder::stop() {
    recording_ = false;
    {
        // Set under the lock so that the thread cannot miss it between testing its condition and
        // going to sleep.
        const std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    framesWaiting_.notify_one();
}

bool VideoRecorder::frameDrawn(const EmulatedPc& pc, bool beepBegan) {
    if (!recording_) {
        return false;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    if (ending_) {  // the thread ended the video (a failure)
        recording_ = false;
        return false;
    }
    // With 512 frames put and none taken, frame 512 would land in slot 0, which the thread has yet
    // to read. The video ends instead, and the frames already in the ring are still encoded.
    if (framesPut_ - framesTaken_ >= RING_FRAMES) {
        fellBehind_ = true;
        ending_ = true;
        recording_ = false;
        lock.unlock();
        framesWaiting_.notify_one();
        return false;
    }
    Frame& frame = ring_[framesPut_ % RING_FRAMES];
    // The thread reads only frames before framesPut_: this slot is free.
    lock.unlock();
    // One byte a pixel, copied outside the lock so that the thread is not held up.
    std::memcpy(frame.pixels.data(), pc.framebuffer(), frame.pixels.size());
    frame.palette = toRgbPalette(pc.palette());
    frame.beepBegan = beepBegan;
    lock.lock();
    // Counted only once the slot is filled; this is what hands it to the thread.
    ++framesPut_;
    lock.unlock();
    framesWaiting_.notify_one();
    return true;
}

void VideoRecorder::encode() {
    std::unique_ptr<NewVideoFile> file;
    try {
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
        if (error || !std::filesystem::is_directory(folder_, error)) {
            throw std::runtime_error("cannot write a video in " + shownPath(folder_) + ": " +
                                     (error ? error.message() : std::string("not a folder")));
        }
        // next_ is used only on this thread, one video at a time, so it needs no lock. It moves
        // past the names found taken and the one made here, and the next video searches on from
        // there.
        for (; next_ < MOST_NUMBERS && !file; ++next_) {
            char name[32];
            std::snprintf(name, sizeof name, "orvanth-%04d%s", next_,
                          std::string(format_.extension).c_str());
            const std::string path = (std::filesystem::path(folder_) / name).string();
            // Made here or not at all: a file of that name is never touched.
            const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno == EEXIST) {
                continue;
            }
            if (fd < 0) {
                throw std::runtime_error("cannot write the video " + shownPath(path) + ": " +
                                         std::strerror(errno));
            }
            file = std::make_unique<NewVideoFile>(fd, path);
        }
        if (!file) {
            throw std::runtime_error("cannot write a video in " + shownPath(folder_) +
                                     ": every name is taken");
        }
        video::VideoWriter writer(*file, format_, WIDTH, HEIGHT, videoMillihertz_,
                                  SOUND_SAMPLES_PER_SECOND);
        // The speaker's samples of each frame, from the frame's start to the
        // next's, so that the track keeps the frames' time without drift; a
        // beep sounds its whole tone from the frame it began with, as the
        // window sounds it, and one that begins meanwhile starts it again.
        constexpr std::uint64_t RATE = SOUND_SAMPLES_PER_SECOND;
        const std::uint64_t toneSamples = BeepTone::samples(RATE);
        std::uint64_t toneAt = toneSamples;  // past the tone's end: silence
        std::vector<std::int16_t> sound;
        // Sound samples due before a frame, rounded down from the video's start. At 70 Hz the
        // first three frames get 685, 686 and 686 samples, and seven get exactly 4800, so rounding
        // never adds up.
        const auto samplesBefore = [this](std::uint64_t frame) {
            return frame * RATE * DisplayClock::MILLIHERTZ_PER_HERTZ / videoMillihertz_;
        };
        for (;;) {
            std::unique_lock<std::mutex> lock(mutex_);
            framesWaiting_.wait(lock, [this] { return ending_ || framesTaken_ < framesPut_; });
            // Ending alone does not stop the loop: with 10 frames put and 7 taken, three more are
            // encoded first.
            if (framesTaken_ == framesPut_) {
                break;  // ending, every frame encoded
            }
            const Frame& frame = ring_[framesTaken_ % RING_FRAMES];
            lock.unlock();
            writer.addFrame(frame.pixels.data(), frame.palette);
            if (frame.beepBegan) {
                toneAt = 0;
            }
            sound.resize(samplesBefore(framesTaken_ + 1) - samplesBefore(framesTaken_));
            for (std::int16_t& sample : sound) {
                // A square wave, swinging between plus and minus the amplitude, and zero once the
                // tone is over.
                sample = toneAt >= toneSamples ? std::int16_t{0}
                         : BeepTone::isHigh(toneAt, RATE)
                             ? BeepTone::AMPLITUDE
                             : static_cast<std::int16_t>(-BeepTone::AMPLITUDE);
                toneAt += toneAt < toneSamples ? 1 : 0;
            }
            writer.addSound(sound.data(), static_cast<int>(sound.size()));
            lock.lock();
            // Counted after encoding, since this frees the slot for frameDrawn() to overwrite.
            ++framesTaken_;
        }
        writer.finish();
        if (fellBehind_) {
            std::fprintf(log_, "orvanth: the video fell behind the flight and ends here\n");
        }
        std::fprintf(log_, "orvanth: video %s\n", shownPath(file->path()).c_str());
    } catch (const std::exception& failure) {
        std::fprintf(log_, "orvanth: %s\n", failure.what());
        const std::lock_guard<std::mutex> lock(mutex_);
        // recording_ is left to the frame loop, which clears it when frameDrawn() next sees this
        // flag.
        ending_ = true;  // the frame loop stops handing frames over
    }
}

}  // namespace orvanth
