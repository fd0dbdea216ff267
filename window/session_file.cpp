/*
 * Reads and writes the window's session files. readSessionFile refuses in steps, and each step
 * returns at once with no session and the reason. It refuses a path that exists but is not a
 * regular file, a file over saved::kLargestFile, a failed open or read, text that
 * saved::readSession rejects, and then the two window checks on the design pulses and on both
 * range model indexes. Only a session that passes every step is returned, along with the reader's
 * notices. writeSessionFile hands the session's text to writeOutputFile and returns its problem
 * text.
 */
#include "window/session_file.h"

#include <QFile>
#include <QFileInfo>
#include <string>

#include "design/design_fields.h"
#include "design/model.h"
#include "files/output_file.h"
#include "saved/session_names.h"
#include "window/catalogue_words.h"

namespace roccalc::window {
namespace {

// The design tab's pulses are a spin box: a text it cannot hold is
// refused before anything is set.
QString pulsesRefusal(const saved::SavedSession& session, text::Language language) {
    // The spin box's bounds come from the design input table and are truncated to int.
    const design::DesignInputRow& range = design::inputRow(design::DesignInput::Pulses);
    const auto lowest = static_cast<int>(range.lowest);
    const auto highest = static_cast<int>(range.highest);
    bool whole = false;
    // toInt fails on empty or fractional text, so "2.5" leaves whole false and is refused, even
    // though its value may lie between the bounds.
    const int pulses = QString::fromStdString(session.design.pulses).toInt(&whole);
    if (whole && pulses >= lowest && pulses <= highest) {
        return {};
    }
    const std::string expected =
        text::say(text::TextId::WindowSessionWholeNumber, language,
                  {{"lowest", std::to_string(lowest)}, {"highest", std::to_string(highest)}});
    return words(text::TextId::SavedMember, language,
                 {{"member", "design.pulses"}, {"expected", expected}});
}

// The range's requirement names one model ("all" is the design tab's
// table, which no range is computed from).
QString rangeModelRefusal(const saved::SavedSession& session, text::Language language) {
    // A valid index runs from 0 to models - 1. modelNames has one more entry, "all", which is
    // dropped from the choices offered.
    const int models = static_cast<int>(std::size(design::kModels));
    for (const auto& [path, index] :
         {std::pair{"range.radar.design.model", session.radar.design.modelIndex},
          std::pair{"range.sonar.design.model", session.sonar.design.modelIndex}}) {
        // The radar is checked first, so when both indexes are bad only the radar's path is named.
        if (index >= 0 && index < models) {
            continue;
        }
        std::vector<std::string_view> names = saved::modelNames();
        names.pop_back();  // "all"
        std::string choices;
        for (const std::string_view name : names) {
            // The names are joined with commas, so three names x, y, z become "x, y, z".
            choices += (choices.empty() ? "" : ", ") + std::string(name);
        }
        const std::string expected =
            text::say(text::TextId::SavedKindChoice, language, {{"choices", choices}});
        return words(text::TextId::SavedMember, language,
                     {{"member", path}, {"expected", expected}});
    }
    return {};
}

QString unreadable(const QString& path, const QString& reason, text::Language language) {
    return words(text::TextId::WindowSessionUnreadable, language,
                 {{"name", path.toStdString()}, {"reason", reason.toStdString()}});
}

}  // namespace

SessionFile readSessionFile(const QString& path, text::Language language) {
    const QFileInfo info(path);
    // A pipe or a device could be endless or never answer: a regular file only.
    if (info.exists() && !info.isFile()) {
        return {std::nullopt,
                unreadable(path, words(text::TextId::WindowSessionNotAFile, language), language)};
    }
    // The size is checked before opening, so an oversized file is never read.
    if (info.size() > static_cast<qint64>(saved::kLargestFile)) {
        return {std::nullopt, words(text::TextId::SavedTooLarge, language,
                                    {{"size", std::to_string(info.size())},
                                     {"most", std::to_string(saved::kLargestFile)}})};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {std::nullopt, unreadable(path, file.errorString(), language)};
    }
    // One byte past the limit: a file grown since its size was read is
    // still refused as too large, never read whole.
    const QByteArray bytes = file.read(static_cast<qint64>(saved::kLargestFile) + 1);
    if (file.error() != QFileDevice::NoError) {
        return {std::nullopt, unreadable(path, file.errorString(), language)};
    }
    saved::SessionRead read =
        saved::readSession(std::string_view(bytes.constData(), bytes.size()), language);
    if (!read.session) {
        return {std::nullopt, QString::fromStdString(read.refusal)};
    }
    // The window checks run only on a session the reader accepted, pulses before models, and the
    // first refusal is the one returned.
    for (const QString& refusal :
         {pulsesRefusal(*read.session, language), rangeModelRefusal(*read.session, language)}) {
        if (!refusal.isEmpty()) {
            return {std::nullopt, refusal};
        }
    }
    return {std::move(read.session), QString(), std::move(read.notices)};
}

QString writeSessionFile(const QString& path, const saved::SavedSession& session) {
    const std::string problem =
        files::writeOutputFile(QFile::encodeName(path).toStdString(), saved::sessionText(session));
    return QString::fromLocal8Bit(problem.data(), static_cast<qsizetype>(problem.size()));
}

}  // namespace roccalc::window
