#pragma once

namespace orvanth {

// The process's resident set size in kilobytes (VmRSS in /proc/self/status),
// or -1 where the system does not report it.
long residentKilobytes();

}  // namespace orvanth
