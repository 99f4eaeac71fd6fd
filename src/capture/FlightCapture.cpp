/*
 * Flies the program once on a headless host and turns what its screen shows into PNGs, a GIF, a
 * video, and text or pictures of the text screens. captureFlight settles the checks that need no
 * flight, then hands over to one Capture. Its run() goes from the start prompt into a loop that
 * captures a drawn frame, types the keys due and asks for the next event. PNGs are written as the
 * loop goes; the GIF and the video grow with it and are finished afterwards.
 */
#include "capture/FlightCapture.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "capture/CaptureError.h"
#include "capture/GifPacing.h"
#include "capture/GifWriter.h"
#include "capture/OutputFile.h"
#include "capture/ProgressBar.h"
#include "capture/TextPictureNames.h"
#include "capture/VideoOutput.h"
#include "hosts/common/ScreenText.h"
#include "hosts/headless/HeadlessHost.h"
#include "images/DacPalette.h"
#include "images/PictureShape.h"
#include "images/ScreenPng.h"
#include "keyscript/KeyFeeder.h"
#include "pc/ChangedRegions.h"
#include "pc/KeyTranslator.h"
#include "pc/ScreenChanges.h"
#include "pc/ScreenView.h"
#include "platform/Platform.h"
#include "text/ShownText.h"

namespace orvanth::capture {

namespace {

constexpr int KEY_BUFFER_CAPACITY = KeyboardBuffer::CAPACITY;
const KeyStroke ESCAPE_KEY{*KeyTranslator::translate(PcKey::Escape, {})};
// Frames the program may take to reach an Esc typed after the frame limit:
// the keys already in the buffer go first.
constexpr int FRAMES_TO_REACH_ESCAPE = KEY_BUFFER_CAPACITY + 2;
constexpr int WIDTH = Platform::SCREEN_WIDTH;
constexpr int HEIGHT = Platform::SCREEN_HEIGHT;

// Zero padding makes the names sort in frame order up to frame 999999: frame 42 becomes
// frame-000042.png.
std::string framePngPath(const std::string& folder, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", frame);
    return (std::filesystem::path(folder) / name).string();
}

// The text screen as UTF-8 lines, without the blank rows at its foot.
std::string textScreenLines(const EmulatedPc& pc) {
    ScreenText text;
    text.update(pc);
    return std::string(text.text());
}

std::string neverEnds(const std::string& what) {
    return what +
           "this run would never end: give --frames N, or end the key script with a Q or Esc";
}

// Serves a single run. The options are held by reference and the script by pointer, so both must
// outlive it; a null script means a flight without script keys.
class Capture {
public:
    Capture(const CaptureOptions& options, KeyScriptReader* script, std::FILE* progressOut,
            bool showProgress, std::optional<int> expectedFrames)
        : options_(options),
          script_(script),
          feeder_([script]() { return script ? script->nextKey() : std::optional<TimedKey>(); },
                  script ? shownPath(script->sourceName()) : std::string("the key script")),
          progress_(progressOut, showProgress, expectedFrames),
          scale_(PictureScale::of(WIDTH, HEIGHT, options.scale, options.evenAspect)),
          png_(scale_) {}

    CaptureSummary run() {
        prepareOutputs();
        const auto started = std::chrono::steady_clock::now();
        HeadlessHost::Event event = host_.next();
        if (event == HeadlessHost::Event::StartPrompt) {
            // The prompt is captured before the key is typed, because that key takes the program
            // on from this screen.
            captureStartScreen();
            typeScriptKey(host_.pc(),
                          KeyStroke{script_ ? script_->startKey()
                                            : *KeyTranslator::translate(PcKey::Space, {})});
            event = host_.next();
        }
        while (event == HeadlessHost::Event::FrameDrawn) {
            const int frame = host_.frameNumber();
            captureFrame(frame);
            progress_.update(frame, std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - started)
                                        .count());
            // Tested after the frame is captured but before its keys are typed: with a limit of 3,
            // frames 1 to 3 are captured and a key due at frame 3 stays untyped.
            if (options_.frames && frame >= *options_.frames) {
                break;
            }
            feeder_.feed(frame, [this](KeyStroke key) { return typeScriptKey(host_.pc(), key); });
            // Catches a script that could not be checked before the run: with no limit and no quit
            // key left to come, nothing would stop this loop.
            if (!options_.frames && feeder_.scriptEnded() && !(script_ && script_->quits())) {
                throw usageError(neverEnds(script_ ? shownPath(script_->sourceName()) + ": " : ""));
            }
            event = host_.next();
        }
        // Both are recorded before Esc is typed below, which runs further frames and ends the
        // program. A run stopped at frame 100 thus reports 100 frames and no quit.
        summary_.framesRun = host_.frameNumber();
        summary_.programQuit = host_.ended();
        progress_.finish();
        if (options_.wantsTextScreens()) {
            if (!host_.ended()) {
                typeEscapeUntilEnded();
            }
            captureFarewellScreen();
        }
        // The GIF takes its name only in finish(), so an exception before this point puts no new
        // GIF at its path.
        if (gif_) {
            gif_->finish();
            summary_.gifImages = gif_->imageCount();
        }
        if (video_) {
            video_->finish();
            summary_.videoFrames = video_->frameCount();
        }
        if (!options_.textPath.empty()) {
            // A form feed parts the two screens. If the run met no start prompt, the first part is
            // empty.
            const std::string text = startScreenText_ + "\f\n" + textScreenLines(host_.pc());
            writeFileAtomically(options_.textPath, text.data(), text.size());
        }
        return summary_;
    }

private:
    // Makes every output folder, and opens the GIF, before the first frame,
    // so that a bad output path fails at once rather than after a long run.
    void prepareOutputs() {
        if (!options_.pngFolder.empty()) {
            createFolder(options_.pngFolder);
        }
        for (const std::string* path :
             {&options_.gifPath, &options_.videoPath, &options_.textPath, &options_.textPngPath}) {
            if (!path->empty()) {
                createFolderFor(*path);
            }
        }
        // gif_ and gifChanges_ are made together, so a test of gif_ covers both.
        if (!options_.gifPath.empty()) {
            gif_ = std::make_unique<GifWriter>(options_.gifPath, WIDTH * scale_.blockWidth,
                                               HEIGHT * scale_.blockHeight);
            gifChanges_ = std::make_unique<ScreenChanges>();
        }
        if (!options_.videoPath.empty()) {
            video_ = std::make_unique<VideoOutput>(
                options_.videoPath, *video::videoFormatFor(options_.videoPath, options_.lossless),
                WIDTH, HEIGHT);
        }
    }

    void captureStartScreen() {
        if (!options_.textPath.empty()) {
            startScreenText_ = textScreenLines(host_.pc());
        }
        if (!options_.textPngPath.empty()) {
            writeTextScreenPicture(textPictureName(options_.textPngPath, TextScreen::Start));
        }
    }

    void captureFarewellScreen() {
        if (!options_.textPngPath.empty()) {
            writeTextScreenPicture(textPictureName(options_.textPngPath, TextScreen::End));
        }
    }

    // The text screen as the display shows it at this moment of virtual
    // time, 720 x 400, the cursor in its blink phase.
    void writeTextScreenPicture(const std::string& path) {
        const EmulatedPc& pc = host_.pc();
        const auto& bytes = png_.encode(pc, pc.time());
        writeFileAtomically(path, bytes.data(), bytes.size());
    }

    // The video takes every frame, the PNG folder the multiples of `every`, the GIF the odd
    // frames. With every = 4, frame 3 goes to the GIF, frame 4 to a PNG and frame 2 to neither, so
    // no picture is built for it.
    void captureFrame(int frame) {
        if (video_) {
            video_->addFrame(host_.pc().framebuffer(), toRgbPalette(host_.pc().palette()));
        }
        const bool keepPng = !options_.pngFolder.empty() && frame % options_.every == 0;
        const bool keepGif = gif_ && GifPacing::keepsFrame(frame);
        if (!keepPng && !keepGif) {
            return;
        }
        const IndexedPicture& picture = png_.graphicsPicture(host_.pc());
        if (keepPng) {
            const auto& bytes = png_.encode(picture);
            writeFileAtomically(framePngPath(options_.pngFolder, frame), bytes.data(),
                                bytes.size());
            ++summary_.pngsWritten;
        }
        // take() must run for kept frames only. If it also ran on frame 2, the changes made there
        // would be missing from the regions stored with frame 3, and the GIF would show stale
        // pixels.
        if (keepGif) {
            // What changed since the GIF's last image, found on the screen
            // the way every host finds it, in blocks of the picture.
            gifChanges_->take(ScreenView::of(host_.pc()), false, false, gifChanged_);
            // addImage wants regions in picture pixels, not screen pixels: with 2 x 2 blocks, a
            // change at x = 10 and 4 wide becomes x = 20 and 8 wide.
            gifChanged_.scale(scale_.blockWidth, scale_.blockHeight);
            // Frames 1 and 3 start at hundredths 1 and 4 after rounding, a delay of 3; frames 13
            // and 15 start at 19 and 21, a delay of 2.
            gif_->addImage(picture.pixels, picture.palette, gifChanged_,
                           GifPacing::delayCentiseconds(frame));
        }
    }

    // The frame limit stopped the program before it quit. Types Esc, as soon
    // as the buffer has room (twice if the Pause key holds the program, as
    // the first only ends the hold), and runs the program to its farewell
    // screen.
    void typeEscapeUntilEnded() {
        bool typed = false;
        for (int extra = 0; extra < FRAMES_TO_REACH_ESCAPE && !host_.ended(); ++extra) {
            if (!typed) {
                // Read before typing, because the key itself may end the hold. An Esc typed during
                // a hold leaves `typed` false, so the next round types another, just as it does
                // after a full buffer.
                const bool held = host_.pc().programHeld();
                typed = typeScriptKey(host_.pc(), ESCAPE_KEY) && !held;
            }
            host_.next();
        }
        if (!host_.ended()) {
            throw writeError("the program did not quit on Esc; no farewell screen to write");
        }
    }

    const CaptureOptions& options_;
    KeyScriptReader* script_;
    HeadlessHost host_;
    KeyFeeder feeder_;
    ProgressBar progress_;
    // Must stay declared before png_: members are built in declaration order, and png_ is built
    // from scale_.
    PictureScale scale_;
    ScreenPng png_;
    std::unique_ptr<GifWriter> gif_;
    std::unique_ptr<ScreenChanges> gifChanges_;  // the screen as the GIF's last image held it
    ChangedRegions gifChanged_;
    std::unique_ptr<VideoOutput> video_;
    std::string startScreenText_;
    CaptureSummary summary_;
};

}  // namespace

CaptureSummary captureFlight(const CaptureOptions& options, KeyScriptFile* keys,
                             std::FILE* progressOut, bool showProgress) {
    std::optional<int> expectedFrames = options.frames;
    // Empty when the script cannot be read twice; its errors then surface during the run. Having
    // no script counts as checked.
    const std::optional<KeyScriptFile::Summary> checked =
        keys != nullptr ? keys->checkThrough() : KeyScriptFile::Summary{};
    if (checked) {
        if (checked->quits) {
            // Whichever comes first ends the run, so the progress bar expects that frame: a limit
            // of 500 and a quit at 320 give 320.
            expectedFrames = std::min(options.frames.value_or(MAX_FRAME), checked->quitFrame);
        }
        if (!options.frames && !checked->quits) {
            throw usageError(neverEnds(""));
        }
    }
    Capture capture(options, keys ? &keys->reader() : nullptr, progressOut, showProgress,
                    expectedFrames);
    return capture.run();
}

}  // namespace orvanth::capture
