#pragma once

namespace roccalc::runs {

// The exit statuses of roccalc-cli, as --help and the manual list them.
inline constexpr int kExitOk = 0;          // all ran and all was written
inline constexpr int kExitRefused = 1;     // all written, but an input was refused or had no result
inline constexpr int kExitUsage = 2;       // bad options, a malformed replay line or CSV row
inline constexpr int kExitWriteError = 3;  // output could not be written
inline constexpr int kExitInstallation = 4;  // a part of the installation is missing or broken
inline constexpr int kExitNoMemory = 5;      // not enough memory: stopped, the output cut short

}  // namespace roccalc::runs
