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
        switch (pacer_.step(virtualTime_)) {
            case StepResult::NeedKey:
                // Nothing to wait for here: whoever drives the host pushes a key.
                if (pc_->keysWaiting() == 0 || pc_->programHeld()) {
                    return Event::StartPrompt;
                }
                break;
            case StepResult::NeedRetrace:
                // Virtual time: the wait ends at once, at the next refresh.
                virtualTime_ = pacer_.nextRefreshHostTime();
                break;
            case StepResult::FrameDrawn:
                return Event::FrameDrawn;
            case StepResult::Ended:
                ended_ = true;
                return Event::Ended;
        }
    }
}

}  // namespace orvanth
