// When the window asks for full screen: one request at a time, the end
// state always that of the presses, never a wait.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hosts/window/desktop/FullScreenToggle.h"

namespace {

using orvanth::FullScreenToggle;

// A window manager that takes `delayMs` to carry out each request (or never,
// with `answers` false), driven through the toggle by a host that asks for
// the next request every millisecond.
struct Desktop {
    std::uint64_t delayMs = 40;
    bool answers = true;
    FullScreenToggle toggle;
    bool fullScreen = false;
    std::optional<std::uint64_t> doneAt;
    bool pending = false;
    int requests = 0;

    void runUntil(std::uint64_t& now, std::uint64_t until) {
        for (; now < until; ++now) {
            if (pending && doneAt && now >= *doneAt) {
                toggle.seen(fullScreen = !fullScreen);
                pending = false;
            }
            if (const std::optional<bool> next = toggle.nextRequest(now)) {
                ++requests;
                toggle.requested(*next, now);
                if (answers && *next != fullScreen) {
                    pending = true;
                    doneAt = now + delayMs;
                }
            }
        }
    }
};

TEST(FullScreenToggle, EndsInTheStateThePressesAskForHoweverFastTheyCome) {
    struct Case {
        int presses;
        std::uint64_t gapMs;    // between presses
        std::uint64_t delayMs;  // the window manager's
    };
    constexpr Case CASES[] = {
        {1, 0, 40},   {2, 0, 40},  {2, 100, 40}, {3, 1, 40},  {200, 1, 40},
        {201, 1, 40}, {7, 39, 40}, {8, 41, 40},  {200, 1, 0}, {5, 300, 120},
    };
    for (const Case& c : CASES) {
        Desktop desktop;
        desktop.delayMs = c.delayMs;
        std::uint64_t now = 0;
        for (int i = 0; i < c.presses; ++i) {
            desktop.toggle.press();
            desktop.runUntil(now, now + c.gapMs + 1);
        }
        desktop.runUntil(now, now + 5000);
        const std::string name = std::to_string(c.presses) + " presses " + std::to_string(c.gapMs) +
                                 " ms apart, answered after " + std::to_string(c.delayMs) + " ms";
        EXPECT_EQ(desktop.fullScreen, c.presses % 2 == 1) << name;
        EXPECT_EQ(desktop.toggle.shown(), desktop.fullScreen) << name;
        EXPECT_FALSE(desktop.toggle.underWay()) << name;
        // Never more requests than presses, however many presses pile up.
        EXPECT_LE(desktop.requests, c.presses) << name;
    }
}

TEST(FullScreenToggle, AsksAgainWhenUnansweredThenTakesItAsDone) {
    Desktop desktop;
    desktop.answers = false;
    std::uint64_t now = 0;
    desktop.toggle.press();
    desktop.runUntil(now, 10 * FullScreenToggle::REQUEST_TIMEOUT_MS);
    EXPECT_EQ(desktop.requests, FullScreenToggle::MAX_REQUESTS);
    EXPECT_TRUE(desktop.toggle.shown());
    EXPECT_FALSE(desktop.toggle.underWay());
    // A new press asks at once.
    desktop.toggle.press();
    EXPECT_EQ(desktop.toggle.nextRequest(now), false);
}

TEST(FullScreenToggle, FollowsTheWindowManagerAndAsksBackWhatWasWanted) {
    FullScreenToggle toggle;
    toggle.press();
    ASSERT_EQ(toggle.nextRequest(0), true);
    toggle.requested(true, 0);
    EXPECT_EQ(toggle.nextRequest(1), std::nullopt) << "one request at a time";
    toggle.seen(true);
    EXPECT_EQ(toggle.nextRequest(2), std::nullopt);
    // The window manager dropped full screen (the window was unmapped and
    // mapped again): asked for once more, at once after the map.
    toggle.seen(false);
    ASSERT_EQ(toggle.nextRequest(3), true);
    toggle.requested(true, 3);
    toggle.mapped();
    EXPECT_EQ(toggle.nextRequest(4), true);
    // Started in full screen by the command line.
    FullScreenToggle fromStart;
    fromStart.want(true);
    EXPECT_EQ(fromStart.nextRequest(0), true);
}

}  // namespace
