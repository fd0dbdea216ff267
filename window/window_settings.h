#pragma once

// What the window remembers from one run to the next, under these keys.
namespace roccalc::window::settings {

inline constexpr char kLanguage[] = "window/language";
inline constexpr char kSplit[] = "window/split";
inline constexpr char kGeometry[] = "window/geometry";
inline constexpr char kTab[] = "window/tab";
// Off unless chosen: the last session saved or opened, reopened at start.
inline constexpr char kReopenLast[] = "window/reopenLastSession";
inline constexpr char kLastSession[] = "window/lastSession";

}  // namespace roccalc::window::settings
