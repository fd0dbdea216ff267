#pragma once

#include <string>
#include <string_view>

namespace roccalc::cli {

// Replaces the file at `path` by one holding exactly `bytes`: written aside
// in the same folder, flushed to disk, then renamed over the target, so
// that the target is always the old file or the whole new one. On failure
// the aside file is removed and the reason returned; empty on success.
std::string replaceFile(const std::string& path, std::string_view bytes);

}  // namespace roccalc::cli
