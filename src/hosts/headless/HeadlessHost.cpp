#include "hosts/headless/HeadlessHost.h"

namespace orvanth {

HeadlessHost::HeadlessHost()
    : pc_(std::make_unique<EmulatedPc>()), program_(std::make_unique<Program>(pc_->platform())) {}

HeadlessHost::~HeadlessHost() = default;

HeadlessHost::Event HeadlessHost::next() {
    if (ended_) {
        return Event::Ended;
    }
    for (;;) {
        switch (program_->step()) {
            case StepResult::NeedKey:
                // Nothing to wait for here: whoever drives the host pushes a key.
                if (pc_->keysWaiting() == 0) {
                    return Event::StartPrompt;
                }
                break;
            case StepResult::NeedRetrace:
                pc_->setTime(pc_->nextRefreshTime());
                break;
            case StepResult::FrameDrawn:
                ++frameNumber_;
                return Event::FrameDrawn;
            case StepResult::Ended:
                ended_ = true;
                return Event::Ended;
        }
    }
}

}  // namespace orvanth
