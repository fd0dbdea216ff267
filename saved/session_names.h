#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace roccalc::saved {

// Each choice's names in a session file, in its enum's order: the writer
// and the reader share them.
inline constexpr std::array<std::string_view, 3> kShownNames{"calculator", "design", "range"};
inline constexpr std::array<std::string_view, 2> kRangeShownNames{"radar", "sonar"};
inline constexpr std::array<std::string_view, 2> kViewNames{"roc", "snr"};
inline constexpr std::array<std::string_view, 5> kCfarNames{"none", "ca", "go", "so", "os"};
inline constexpr std::array<std::string_view, 3> kRequiredNames{"typed", "design", "calculator"};
inline constexpr std::array<std::string_view, 2> kModeNames{"passive", "active"};
inline constexpr std::array<std::string_view, 3> kSpreadingNames{"spherical", "cylindrical",
                                                                 "practical"};
inline constexpr std::array<std::string_view, 3> kAbsorptionNames{"thorp", "francois-garrison",
                                                                  "typed"};

// The models as the command line names them ("coherent", "0" … "4"), in
// the order of their index, then "all" (one past them).
std::vector<std::string_view> modelNames();

}  // namespace roccalc::saved
