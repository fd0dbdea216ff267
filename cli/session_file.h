#pragma once

#include <optional>
#include <string>

#include "saved/saved_session.h"

namespace roccalc::cli {

// The kept session in `path` ("-" for standard input), read whole and
// checked; none after saying on stderr, after `option` and the file's
// name, why not (it cannot be read, is too large, damaged or foreign), in
// `language`'s words. Such a file is a malformed input: exit status 2.
std::optional<saved::SavedSession> loadSession(const std::string& option, const std::string& path,
                                               text::Language language);

}  // namespace roccalc::cli
