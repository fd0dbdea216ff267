#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "saved/saved_session.h"
#include "text/catalogue.h"

namespace roccalc::window {

// A `.roccalc` file read whole and checked for everything the window will
// set, or why not in `language`'s words: the window changes nothing on a
// refusal.
struct SessionFile {
    std::optional<saved::SavedSession> session;
    QString refusal;
    std::vector<saved::ReadNotice> notices = {};  // what it answers for other than it holds
};
SessionFile readSessionFile(const QString& path, text::Language language);

// The session written as a complete new file (aside, then renamed, the old
// file's mode kept). Empty on success, else the reason.
QString writeSessionFile(const QString& path, const saved::SavedSession& session);

}  // namespace roccalc::window
