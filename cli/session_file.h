#pragma once

#include <optional>
#include <string>

#include "saved/saved_session.h"

namespace roccalc::cli {

// The kept session in `path` ("-" for standard input), read whole and
// checked; none after saying on stderr, after `option` and the file's
// name, why not (it cannot be read, is too large, damaged or foreign), in
// `language`'s words. Such a file is a malformed input: exit status 2.
// What an opened session answers for other than it holds is said too, in
// `language` where the user chose it, else in the session's own.
std::optional<saved::SavedSession> loadSession(const std::string& option, const std::string& path,
                                               text::Language language, bool languageGiven);

}  // namespace roccalc::cli
