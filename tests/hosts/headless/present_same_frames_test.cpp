// The present modes change only which pictures reach the monitor and when:
// the program itself, stepped as the window steps it against a model
// monitor's clock, draws exactly the headless host's frames in the same
// order, in every mode but host, and every present shows the frame the
// presenting logic names.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/Program.h"
#include "hosts/common/RefreshPacer.h"
#include "hosts/headless/HeadlessHost.h"
#include "pc/EmulatedPc.h"
#include "pc/ScreenRenderer.h"
#include "pc/ScreenView.h"
#include "support/Monitors.h"
#include "support/PresentSimulation.h"

namespace {

using orvanth::PresentMode;
using orvanth::StepResult;

constexpr std::uint64_t SECONDS_FLOWN = 3;
constexpr std::uint8_t RIGHT = 0x4D;
constexpr std::uint8_t UP = 0x48;

// Turned right, then up, so that successive frames differ.
struct ScriptedKey {
    int afterFrame;  // pushed once this frame is drawn, for its poll
    std::uint8_t scanCode;
};
constexpr ScriptedKey KEYS[] = {{3, RIGHT}, {4, RIGHT}, {5, RIGHT}, {40, UP}, {41, UP}};

void pushKeysAfter(orvanth::EmulatedPc& pc, int frame) {
    for (const ScriptedKey& key : KEYS) {
        if (key.afterFrame == frame) {
            pc.pushKey(0, key.scanCode);
        }
    }
}

std::uint64_t pictureOf(const orvanth::EmulatedPc& pc, orvanth::ScreenRenderer& renderer) {
    renderer.render(orvanth::ScreenView::of(pc), 0);
    std::uint64_t hash = 14695981039346656037ULL;
    for (const std::uint32_t pixel : renderer.pixels()) {
        hash = (hash ^ pixel) * 1099511628211ULL;
    }
    return hash;
}

// The headless host's pictures, frame 1 first.
std::vector<std::uint64_t> headlessPictures(int frames) {
    orvanth::HeadlessHost host;
    EXPECT_EQ(host.next(), orvanth::HeadlessHost::Event::StartPrompt);
    host.pushCharacter('x');
    orvanth::ScreenRenderer renderer;
    std::vector<std::uint64_t> pictures;
    while (static_cast<int>(pictures.size()) < frames) {
        EXPECT_EQ(host.next(), orvanth::HeadlessHost::Event::FrameDrawn);
        pictures.push_back(pictureOf(host.pc(), renderer));
        pushKeysAfter(host.pc(), host.frameNumber());
    }
    return pictures;
}

// The program as the window runs it: the key at the prompt, then each frame
// run when the loop draws, at the loop's time plus the window's lead.
class WindowProgram : public orvanth::FrameObserver {
public:
    WindowProgram() {
        EXPECT_EQ(pacer_.step(0), StepResult::NeedKey);
        pc_->pushKey('x', 0x2D);
        EXPECT_EQ(pacer_.step(0), StepResult::NeedRetrace);
    }

    void drawn(int frame, std::uint64_t refreshNs, std::uint64_t now) override {
        ASSERT_EQ(pacer_.step(now + orvanth::RefreshPacer::WAKE_LEAD_NS), StepResult::FrameDrawn);
        ASSERT_EQ(pacer_.framesDrawn(), frame + 1);
        ASSERT_EQ(pc_->time() + pacer_.droppedNs(), refreshNs);
        drawn_.push_back(pictureOf(*pc_, renderer_));
        pushKeysAfter(*pc_, pacer_.framesDrawn());
    }

    void presented(int frame, bool copy, std::uint64_t) override {
        ASSERT_GE(frame, 0);
        ASSERT_LT(static_cast<std::size_t>(frame), drawn_.size());
        // What the window presents, the PC's screen as it is, is that frame:
        // the program has not run on.
        EXPECT_EQ(pacer_.framesDrawn(), frame + 1);
        EXPECT_EQ(copy, frame == lastPresented_);
        EXPECT_GE(frame, lastPresented_);
        lastPresented_ = frame;
    }

    const std::vector<std::uint64_t>& drawn() const { return drawn_; }

private:
    std::unique_ptr<orvanth::EmulatedPc> pc_ = std::make_unique<orvanth::EmulatedPc>();
    orvanth::Program program_{pc_->platform()};
    orvanth::RefreshPacer pacer_{*pc_, program_};
    orvanth::ScreenRenderer renderer_;
    std::vector<std::uint64_t> drawn_;
    int lastPresented_ = -1;
};

TEST(PresentModes, EveryModeButHostDrawsTheHeadlessHostsFramesInOrder) {
    const std::vector<std::uint64_t> headless =
        headlessPictures(static_cast<int>(SECONDS_FLOWN * 71));
    // The craft turns: most frames differ from the one before.
    int changes = 0;
    for (std::size_t i = 1; i < headless.size(); ++i) {
        changes += headless[i] != headless[i - 1] ? 1 : 0;
    }
    ASSERT_GT(changes, static_cast<int>(headless.size()) / 2);
    for (const PresentMode mode :
         {PresentMode::Auto, PresentMode::Exact, PresentMode::Vsync, PresentMode::Multiply}) {
        for (const orvanth::MonitorKind& monitor : orvanth::monitors::ALL) {
            SCOPED_TRACE(std::string(orvanth::presentModeName(mode)) + ", " +
                         std::string(monitor.name));
            WindowProgram program;
            orvanth::SimulationSetup setup;
            setup.monitor = monitor;
            setup.asked = mode;
            setup.variableRefreshKnown = true;
            setup.durationNs = SECONDS_FLOWN * 1'000'000'000;
            setup.observer = &program;
            orvanth::simulatePresents(setup);

            const std::vector<std::uint64_t>& drawn = program.drawn();
            ASSERT_GE(drawn.size(), SECONDS_FLOWN * 70);
            ASSERT_LE(drawn.size(), headless.size());
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                ASSERT_EQ(drawn[i], headless[i]) << "frame " << i + 1;
            }
        }
    }
}

}  // namespace
