#include "app/Program.h"

#include "app/KeyCommands.h"
#include "app/QuitKey.h"
#include "app/Screens.h"
#include "motion/Camera.h"
#include "motion/CraftMotion.h"
#include "render/FramePresenter.h"
#include "render/RedPalette.h"

namespace orvanth {

Program::Program(Platform& platform)
    : platform_(platform), state_(std::make_unique<ProgramState>()) {}

Program::~Program() = default;

StepResult Program::step() {
    for (;;) {
        switch (phase_) {
            case Phase::NotStarted:
                startUp();
                phase_ = Phase::AwaitingStartKey;
                break;
            case Phase::AwaitingStartKey: {
                const auto key = platform_.readKey();
                if (!key) {
                    return StepResult::NeedKey;
                }
                phase_ = beginFlight(*key) ? Phase::FrameStart : Phase::Ended;
                break;
            }
            case Phase::FrameStart:
                prepareFrame();
                phase_ = Phase::AwaitingRetrace;
                break;
            case Phase::AwaitingRetrace:
                // Drawing is held until the display is in vertical retrace.
                if (!platform_.retraceInProgress()) {
                    return StepResult::NeedRetrace;
                }
                drawFrame();
                phase_ = Phase::FrameDrawn;
                return StepResult::FrameDrawn;
            case Phase::FrameDrawn:
                phase_ = takeKeyAndCount() ? Phase::FrameStart : Phase::Ended;
                break;
            case Phase::Ended:
                return StepResult::Ended;
        }
    }
}

// Title and key list, then the tables in their fixed order, then the prompt.
void Program::startUp() {
    ProgramState& s = *state_;
    showStartupScreen(platform_);
    buildTrigTables(s.trig);
    loadWireModel(s.model);
    buildShadeTables(s.shades);
    showKeyPrompt(platform_);
}

// The key read at the prompt starts the flight. False when the display cannot
// show it, after saying so.
bool Program::beginFlight(std::uint8_t key) {
    ProgramState& s = *state_;
    s.meter.setFirstText(key);
    s.craft = CraftState{};
    s.camera = CameraState{};
    s.meter.startBlock(platform_.tickCountLowByte());
    if (!platform_.enterGraphicsMode()) {
        showNoGraphicsMessage(platform_);
        platform_.endProgram(1);
        return false;
    }
    loadRedPalette(platform_);
    return true;
}

// Everything of a frame that comes before the wait for retrace.
void Program::prepareFrame() {
    ProgramState& s = *state_;
    turnCraft(s.craft);
    s.rotation = rotationCoefficients(s.trig, s.craft.pitch, s.craft.yaw);
    moveCraft(s.craft, s.rotation);
    moveCamera(s.camera, s.craft.position);

    platform_.locate(1, 1);
    platform_.printLine(s.meter.statusText());

    FrameProducts& frame = s.frame;
    transformAndProject(s.model, s.rotation, s.craft.position, s.camera.position, frame.projected,
                        frame.depthRange);
    buildDrawList(s.model, frame.projected, frame.drawList, frame.segmentDepth);
    sortFarToNear(frame.drawList, frame.segmentDepth);
}

// Erase the last frame's lines and draw this frame's, right after retrace.
void Program::drawFrame() {
    ProgramState& s = *state_;
    presentFrame(platform_.pixelWriter(), s.model, s.frame, s.shades, s.camera.position.z,
                 s.craft.position.z, s.eraseList);
}

// The frame's one key, then the frame count. False when the key quits: the
// frame then ends uncounted.
bool Program::takeKeyAndCount() {
    ProgramState& s = *state_;
    const KeyResult key = upperCase(platform_.pollKey());
    if (isQuitKey(key)) {
        shutDown();
        return false;
    }
    if (!key.empty()) {
        handleKey(key, s.craft, s.camera);
    }
    if (s.meter.countFrame()) {
        s.meter.endBlock(platform_.tickCountLowByte());
        s.meter.startBlock(platform_.tickCountLowByte());
    }
    return true;
}

void Program::shutDown() {
    platform_.enterTextMode();
    showFarewellScreen(platform_);
    platform_.endProgram(0);
}

}  // namespace orvanth
