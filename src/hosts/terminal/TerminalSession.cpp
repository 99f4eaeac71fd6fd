#include "hosts/terminal/TerminalSession.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace orvanth {

namespace {

// Cancels any sequence cut off half-way (a picture whose bytes stopped
// mid-stream), so that what follows is read as commands again.
constexpr std::string_view CANCEL = "\x18\x1b\\";
// The alternate screen, no cursor, no wrap at the right margin, no colours.
constexpr std::string_view ENTER = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[0m\x1b[H\x1b[2J";
constexpr std::string_view LEAVE = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
constexpr std::size_t MAX_UNDO = 128;

constexpr int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Everything a signal handler needs to give the terminal back, kept where it
// can reach it without allocating or locking.
struct SavedTerminal {
    volatile std::sig_atomic_t active = 0;
    volatile std::sig_atomic_t endingSignal = 0;
    volatile std::sig_atomic_t redraw = 0;
    termios original{};
    termios raw{};
    int inputFlags = 0;
    int outputFlags = 0;
    std::array<char, MAX_UNDO> undo{};
    std::size_t undoLength = 0;
    std::array<char, MAX_UNDO> redo{};  // the modes kept, turned on again
    std::size_t redoLength = 0;
};

SavedTerminal saved;

void writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;  // the terminal is gone: nothing more to give back
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Safe in a signal handler: only write, fcntl and tcsetattr.
void giveBack() {
    if (saved.active == 0) {
        return;
    }
    saved.active = 0;
    const int savedErrno = errno;
    ::fcntl(STDOUT_FILENO, F_SETFL, saved.outputFlags);
    ::fcntl(STDIN_FILENO, F_SETFL, saved.inputFlags);
    writeAll(CANCEL);
    writeAll(std::string_view(saved.undo.data(), saved.undoLength));
    writeAll(LEAVE);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved.original);
    errno = savedErrno;
}

void takeOver() {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved.raw);
    ::fcntl(STDOUT_FILENO, F_SETFL, saved.outputFlags | O_NONBLOCK);
    ::fcntl(STDIN_FILENO, F_SETFL, saved.inputFlags | O_NONBLOCK);
    saved.active = 1;
    writeAll(ENTER);
    writeAll(std::string_view(saved.redo.data(), saved.redoLength));
}

void onCrash(int signal) {
    giveBack();
    // The handler was reset on entry: the signal now does what it always does.
    ::raise(signal);
}

void onEnding(int signal) {
    if (saved.endingSignal == 0) {
        saved.endingSignal = signal;
    }
}

void onResize(int) { saved.redraw = 1; }

void onStop(int) {
    const bool wasActive = saved.active != 0;
    giveBack();
    // Stop as the signal would have stopped us: its default action, with the
    // signal let through now rather than when this handler returns (when it
    // would find this handler again and go round for ever).
    ::signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    ::sigemptyset(&stop);
    ::sigaddset(&stop, SIGTSTP);
    ::pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
    ::raise(SIGTSTP);
    ::pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    // Continued.
    struct sigaction action {};
    action.sa_handler = onStop;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGTSTP, &action, nullptr);
    if (wasActive) {
        takeOver();
        saved.redraw = 1;
    }
}

void install(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = flags;  // no SA_RESTART: a wait returns at the signal
    ::sigaction(signal, &action, nullptr);
}

void uninstall(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

void giveBackAtExit() { giveBack(); }

}  // namespace

std::unique_ptr<TerminalSession> TerminalSession::open(std::string& whyNot) {
    const bool input = ::isatty(STDIN_FILENO) == 1;
    const bool output = ::isatty(STDOUT_FILENO) == 1;
    if (!input || !output) {
        whyNot = !input && !output ? "standard input and output are not a terminal"
                 : !input          ? "standard input is not a terminal"
                                   : "standard output is not a terminal";
        return nullptr;
    }
    if (::tcgetattr(STDIN_FILENO, &saved.original) != 0) {
        whyNot = std::string("cannot read the terminal's settings (") + std::strerror(errno) + ")";
        return nullptr;
    }
    saved.raw = saved.original;
    saved.raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                                ICRNL | IXON | IXOFF);
    saved.raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    saved.raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    saved.raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    saved.raw.c_cflag |= CS8;
    saved.raw.c_cc[VMIN] = 1;
    saved.raw.c_cc[VTIME] = 0;
    saved.inputFlags = ::fcntl(STDIN_FILENO, F_GETFL);
    saved.outputFlags = ::fcntl(STDOUT_FILENO, F_GETFL);
    saved.undoLength = 0;
    saved.redoLength = 0;
    saved.endingSignal = 0;
    saved.redraw = 0;

    static bool atExitRegistered = false;
    if (!atExitRegistered) {
        std::atexit(giveBackAtExit);
        atExitRegistered = true;
    }
    for (const int signal : CRASH_SIGNALS) {
        install(signal, onCrash, SA_RESETHAND | SA_NODEFER);
    }
    for (const int signal : ENDING_SIGNALS) {
        install(signal, onEnding, 0);
    }
    install(SIGWINCH, onResize, 0);
    install(SIGTSTP, onStop, 0);
    ::signal(SIGPIPE, SIG_IGN);  // a closed terminal fails the write instead
    ::signal(SIGTTOU, SIG_IGN);

    takeOver();
    return std::unique_ptr<TerminalSession>(new TerminalSession());
}

TerminalSession::~TerminalSession() {
    restore();
    for (const int signal : CRASH_SIGNALS) {
        uninstall(signal);
    }
    for (const int signal : ENDING_SIGNALS) {
        uninstall(signal);
    }
    uninstall(SIGWINCH);
    uninstall(SIGTSTP);
}

void TerminalSession::undoOnExit(std::string_view sequence) {
    if (saved.undoLength + sequence.size() > MAX_UNDO) {
        return;
    }
    // Later modes are undone first.
    std::memmove(saved.undo.data() + sequence.size(), saved.undo.data(), saved.undoLength);
    std::memcpy(saved.undo.data(), sequence.data(), sequence.size());
    saved.undoLength += sequence.size();
}

void TerminalSession::keepMode(std::string_view on, std::string_view off) {
    if (saved.redoLength + on.size() > MAX_UNDO || saved.undoLength + off.size() > MAX_UNDO) {
        return;
    }
    std::memcpy(saved.redo.data() + saved.redoLength, on.data(), on.size());
    saved.redoLength += on.size();
    undoOnExit(off);
    writeAll(on);
}

void TerminalSession::restore() { giveBack(); }

TerminalSession::Size TerminalSession::size() const {
    Size size;
    winsize window{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0 && window.ws_col > 0 &&
        window.ws_row > 0) {
        size.columns = window.ws_col;
        size.rows = window.ws_row;
        size.pixelWidth = window.ws_xpixel;
        size.pixelHeight = window.ws_ypixel;
    }
    return size;
}

int TerminalSession::endingSignal() { return saved.endingSignal; }

bool TerminalSession::takeRedrawRequest() {
    if (saved.redraw == 0) {
        return false;
    }
    saved.redraw = 0;
    return true;
}

}  // namespace orvanth
