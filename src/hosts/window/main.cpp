// orvanth: the flight demo in a window on today's desktop.
#include "hosts/window/WindowHost.h"

int main() { return orvanth::runInWindow(); }
