// Reading a kept session back: every member checked for its kind before
// anything is taken, so that a damaged file is refused whole, in words.
#include <rapidjson/document.h>

#include <cmath>
#include <string>

#include "design/design_fields.h"
#include "design/model.h"
#include "detection/form1_fields.h"
#include "forms/form_fields.h"
#include "runs/diagnostics.h"
#include "runs/replay_line.h"
#include "saved/saved_session.h"
#include "saved/session_names.h"
#include "text/box_text.h"
#include "text/number_reader.h"
#include "text/number_text.h"
#include "text/quoted.h"

namespace roccalc::saved {
namespace {

using rapidjson::Value;
using text::TextId;

// "a, b, c": the names a choice takes, as a refusal lists them.
std::string listed(std::span<const std::string_view> names) {
    // Puts a comma and space between names: {"roc", "snr"} becomes "roc, snr", and an empty span
    // gives an empty string.
    std::string choices;
    for (const std::string_view name : names) {
        choices += (choices.empty() ? "" : ", ") + std::string(name);
    }
    return choices;
}

// Reads members into a SavedSession that already holds defaults: an absent member leaves its field
// as it was, and one of the wrong kind sets the refusal. Only the first refusal is kept, and once
// there is one, member() finds nothing, so every later read does nothing and callers need only
// check ok() at the end. Notices collect beside it and never cause a refusal.
class Reader {
  public:
    explicit Reader(text::Language language) : language_(language) {}

    bool ok() const { return refusal_.empty(); }
    std::string refusal() const { return refusal_; }

    // The member `key` of `parent` when it is an object; none when it is
    // absent (the defaults stand) or of another kind (refused).
    const Value* object(const Value& parent, const char* key, const std::string& path) {
        // A member that is present but not an object is refused under `path` and returned as null,
        // so callers that skip on null need no separate check.
        const Value* found = member(parent, key);
        if (found && !found->IsObject()) {
            refuseKind(path, TextId::SavedKindObject);
            return nullptr;
        }
        return found;
    }
    const Value* list(const Value& parent, const char* key, const std::string& path) {
        const Value* found = member(parent, key);
        if (found && !found->IsArray()) {
            refuseKind(path, TextId::SavedKindList);
            return nullptr;
        }
        return found;
    }
    void text(const Value& parent, const char* key, const std::string& path, std::string& into) {
        // The string is copied with its stored length, so text holding a NUL character keeps what
        // follows it.
        if (const Value* found = member(parent, key)) {
            if (!found->IsString()) {
                refuseKind(path, TextId::SavedKindText);
                return;
            }
            into.assign(found->GetString(), found->GetStringLength());
        }
    }
    // The index of the member's name among `names`.
    std::optional<std::size_t> choice(const Value& parent, const char* key, const std::string& path,
                                      std::span<const std::string_view> names) {
        // An absent member gives no index and no refusal. A string naming none of `names`, and any
        // non-string, are both refused with the full list of allowed names, so "view": 1 is
        // refused, not taken as index 1.
        const Value* found = member(parent, key);
        if (!found) {
            return std::nullopt;
        }
        if (found->IsString()) {
            const std::string_view name(found->GetString(), found->GetStringLength());
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (names[i] == name) {
                    return i;
                }
            }
        }
        refuse(text::say(TextId::SavedMember, language_,
                         {{"member", path},
                          {"expected", text::say(TextId::SavedKindChoice, language_,
                                                 {{"choices", listed(names)}})}}));
        return std::nullopt;
    }
    template <typename Enum>
    void choice(const Value& parent, const char* key, const std::string& path,
                std::span<const std::string_view> names, Enum& into) {
        // The cast assumes `names` is in the enum's order, as the arrays in session_names.h are;
        // an unknown name leaves `into` unchanged and sets the refusal.
        if (const auto at = choice(parent, key, path, names)) {
            into = static_cast<Enum>(*at);
        }
    }
    // A finite number (JSON has no NaN; a text "NaN" is no number).
    void number(const Value& parent, const char* key, const std::string& path, double& into) {
        if (const Value* found = member(parent, key)) {
            // Integers pass, read through GetDouble; a member holding a string such as "NaN" fails
            // IsNumber and is refused.
            if (!found->IsNumber() || !std::isfinite(found->GetDouble())) {
                refuseKind(path, TextId::SavedKindNumber);
                return;
            }
            into = found->GetDouble();
        }
    }
    void refuse(std::string words) {
        // The first refusal wins, so the message names the earliest member that failed in reading
        // order.
        if (refusal_.empty()) {
            refusal_ = std::move(words);
        }
    }
    text::Language language() const { return language_; }
    void note(ReadNotice notice) { notices_.push_back(std::move(notice)); }
    // Moves the notices out, so a second call returns an empty list; readSession calls it once, on
    // success.
    std::vector<ReadNotice> notices() { return std::move(notices_); }

  private:
    const Value* member(const Value& parent, const char* key) {
        // Every lookup stops here after a refusal, which is what turns each later read into a
        // no-op.
        if (!ok()) {
            return nullptr;
        }
        const auto found = parent.FindMember(key);
        return found == parent.MemberEnd() ? nullptr : &found->value;
    }
    void refuseKind(const std::string& path, TextId kind) {
        refuse(
            text::say(TextId::SavedMember, language_,
                      {{"member", path}, {"expected", std::string(text::say(kind, language_))}}));
    }

    text::Language language_;
    std::string refusal_;
    std::vector<ReadNotice> notices_;
};

void readModel(Reader& r, const Value& parent, const std::string& path, int& into) {
    // The index is into modelNames(), so "all" maps to one past the last model, which modelName in
    // the writer turns back into "all".
    const std::vector<std::string_view> names = modelNames();
    if (const auto at = r.choice(parent, "model", path + ".model", names)) {
        into = static_cast<int>(*at);
    }
}

void readChain(Reader& r, const Value& parent, const std::string& path, forms::ChainForm& chain) {
    // An absent chain object keeps the form's defaults. `path` is the chain's own path, for
    // example "range.radar.design.chain", and each member adds its key to it.
    const Value* o = r.object(parent, "chain", path);
    if (!o) {
        return;
    }
    r.choice(*o, "cfar", path + ".cfar", kCfarNames, chain.cfar);
    r.text(*o, "cells", path + ".cells", chain.cells);
    r.text(*o, "rank", path + ".rank", chain.rank);
    r.text(*o, "m", path + ".m", chain.confirm);
    r.text(*o, "n", path + ".n", chain.dwells);
    r.text(*o, "scans", path + ".scans", chain.scans);
}

void readRequirement(Reader& r, const Value& parent, const std::string& path,
                     forms::DesignRequirement& design) {
    const Value* o = r.object(parent, "design", path);
    if (!o) {
        return;
    }
    using design::DesignInput;
    // The keys come from design::inputRow, as in the writer, so both agree on member names; the
    // c_str() of the temporary string is used only within the call.
    for (auto [input, text] :
         {std::pair{DesignInput::FalseAlarm, &forms::DesignRequirement::falseAlarm},
          std::pair{DesignInput::Detection, &forms::DesignRequirement::detection},
          std::pair{DesignInput::Pulses, &forms::DesignRequirement::pulses}}) {
        const std::string_view key = design::inputRow(input).key;
        r.text(*o, std::string(key).c_str(), path + "." + std::string(key), design.*text);
    }
    readModel(r, *o, path, design.modelIndex);
    // The nested chain is looked up inside this design object, and its path gets ".chain"
    // appended.
    readChain(r, *o, path + ".chain", design.chain);
}

template <typename Form, std::size_t N>
void readTexts(Reader& r, const Value& o, const std::string& path, Form& form,
               const forms::RangeFormText<Form> (&texts)[N]) {
    for (const auto& box : texts) {
        const std::string key(range::inputRow(box.input).key);
        r.text(o, key.c_str(), path + "." + key, form.*box.text);
    }
}

void readLosses(Reader& r, const Value& radar, forms::RadarForm& form) {
    const Value* lines = r.list(radar, "losses", "range.radar.losses");
    if (!lines) {
        return;
    }
    // The count is checked before any line is read or the defaults are cleared, so a list over
    // kMostLossLines is refused without touching the form.
    if (lines->Size() > kMostLossLines) {
        r.refuse(text::say(
            TextId::SavedTooManyLosses, r.language(),
            {{"count", std::to_string(lines->Size())}, {"most", std::to_string(kMostLossLines)}}));
        return;
    }
    // A present list replaces the default budget entirely; an empty list leaves the radar with no
    // loss lines.
    form.losses.clear();
    // The loop also stops as soon as a name or db member is refused.
    for (rapidjson::SizeType i = 0; i < lines->Size() && r.ok(); ++i) {
        // Paths count from zero here, so the third line is "range.radar.losses[2]", unlike action
        // numbers, which count from 1.
        const std::string path = "range.radar.losses[" + std::to_string(i) + "]";
        const Value& line = (*lines)[i];
        if (!line.IsObject()) {
            r.refuse(text::say(
                TextId::SavedMember, r.language(),
                {{"member", path},
                 {"expected", std::string(text::say(TextId::SavedKindObject, r.language()))}}));
            return;
        }
        forms::LossLine loss;
        r.text(line, "name", path + ".name", loss.name);
        r.text(line, "db", path + ".db", loss.db);
        form.losses.push_back(std::move(loss));
    }
}

void readRange(Reader& r, const Value& root, SavedSession& s) {
    // A missing range object keeps both radar and sonar at their defaults, and each of the two is
    // optional within it.
    const Value* range = r.object(root, "range", "range");
    if (!range) {
        return;
    }
    r.choice(*range, "shown", "range.shown", kRangeShownNames, s.rangeShown);
    if (const Value* radar = r.object(*range, "radar", "range.radar")) {
        readTexts(r, *radar, "range.radar", s.radar, forms::kRadarTexts);
        readLosses(r, *radar, s.radar);
        r.choice(*radar, "required_from", "range.radar.required_from", kRequiredNames,
                 s.radar.requiredFrom);
        readRequirement(r, *radar, "range.radar.design", s.radar.design);
    }
    if (const Value* sonar = r.object(*range, "sonar", "range.sonar")) {
        readTexts(r, *sonar, "range.sonar", s.sonar, forms::kSonarTexts);
        r.choice(*sonar, "mode", "range.sonar.mode", kModeNames, s.sonar.mode);
        r.choice(*sonar, "spreading", "range.sonar.spreading", kSpreadingNames, s.sonar.spreading);
        r.choice(*sonar, "absorption_model", "range.sonar.absorption_model", kAbsorptionNames,
                 s.sonar.absorption);
        r.choice(*sonar, "dt_from", "range.sonar.dt_from", kRequiredNames, s.sonar.dtFrom);
        readRequirement(r, *sonar, "range.sonar.design", s.sonar.design);
        r.number(*sonar, "calculator_pfa_percent", "range.sonar.calculator_pfa_percent",
                 s.sonar.calculatorFalseAlarmPercent);
        r.number(*sonar, "calculator_b_rc", "range.sonar.calculator_b_rc",
                 s.sonar.calculatorBandwidthTimesRc);
    }
}

// A typed text the box cuts or reads only in part plays as the window
// would play it, and is said: the answer is for what the box kept.
void noteBoxText(Reader& r, std::size_t at, const runs::ReplayLine& typed) {
    // Only text lines the box warns about are examined; commands, ClearPoints and empty texts
    // never give notices.
    if (typed.kind != runs::ReplayLine::Kind::Text || typed.text.empty() ||
        !runs::needsBoxTextWarning(typed.text)) {
        return;
    }
    const std::string box(field(typed.box).name);
    // A shorter kept part means the typed text was cut. The kept part, not the typed text, is then
    // checked for reading as a whole number, so one action can give both a Cut and a ReadsAs
    // notice.
    const std::string_view kept = fitInBox(typed.text);
    if (kept.size() < typed.text.size()) {
        r.note({ReadNotice::Kind::Cut, at, box, typed.text});
    }
    if (!readsEntirely(kept)) {
        r.note({ReadNotice::Kind::ReadsAs, at, box, std::string(kept)});
    }
}

void readActions(Reader& r, const Value& root, SavedSession& s) {
    // A missing calculator object or actions list leaves s.actions empty without any refusal.
    const Value* calculator = r.object(root, "calculator", "calculator");
    const Value* actions =
        calculator ? r.list(*calculator, "actions", "calculator.actions") : nullptr;
    if (!actions) {
        return;
    }
    // Checked before the loop, so a list over kMostActions is refused without parsing any element.
    if (actions->Size() > kMostActions) {
        r.refuse(text::say(
            TextId::SavedTooManyActions, r.language(),
            {{"count", std::to_string(actions->Size())}, {"most", std::to_string(kMostActions)}}));
        return;
    }
    for (rapidjson::SizeType i = 0; i < actions->Size() && r.ok(); ++i) {
        const Value& action = (*actions)[i];
        // A non-string element is parsed as the empty line and refused below, where "…" stands in
        // for it since it has no text to quote.
        const std::string_view line =
            action.IsString() ? std::string_view(action.GetString(), action.GetStringLength())
                              : std::string_view();
        const runs::ReplayLine parsed = runs::parseReplayLine(line);
        const auto kind = parsed.kind;
        // ClearPoints counts as known only when the line equals kClearPoints exactly.
        const bool known = kind == runs::ReplayLine::Kind::Text ||
                           kind == runs::ReplayLine::Kind::Command || line == kClearPoints;
        // A carriage return or line feed inside an action is refused even if the line parses, so
        // each action stays one line; the refusal numbers the action from 1.
        if (!action.IsString() || !known || line.find_first_of("\r\n") != std::string_view::npos) {
            r.refuse(text::say(TextId::SavedAction, r.language(),
                               {{"at", std::to_string(i + 1)},
                                {"action", action.IsString() ? std::string(line) : "…"}}));
            return;
        }
        // The line is kept as read, not as parsed, so replay sees the file's own text.
        s.actions.emplace_back(line);
        noteBoxText(r, i + 1, parsed);
    }
}

void readForms(Reader& r, const Value& root, SavedSession& s) {
    // Sections are read in the order sessionText writes them, and a refused one turns every read
    // after it into a no-op.
    if (const Value* chart = r.object(root, "chart", "chart")) {
        r.choice(*chart, "view", "chart.view", kViewNames, s.view);
        if (const Value* curves = r.object(*chart, "curves", "chart.curves")) {
            r.text(*curves, "roc", "chart.curves.roc", s.rocCurves);
            r.text(*curves, "snr", "chart.curves.snr", s.snrCurves);
        }
    }
    if (const Value* design = r.object(root, "design", "design")) {
        for (const forms::DesignFormBox& box : forms::kDesignFormBoxes) {
            const std::string key(design::inputRow(box.input).key);
            r.text(*design, key.c_str(), "design." + key, s.design.*box.text);
        }
        readModel(r, *design, "design", s.design.modelIndex);
    }
    // The top-level chain is its own root member, separate from the chains inside the radar and
    // sonar designs.
    readChain(r, root, "chain", s.chain);
    readRange(r, root, s);
}

// The file names its language by the code the writer gives it, exactly.
std::optional<text::Language> languageOfCode(std::string_view code) {
    // Compares against each language's code exactly, so a differently cased or regional tag does
    // not match.
    for (const text::Language each : text::languages()) {
        if (text::languageCode(each) == code) {
            return each;
        }
    }
    return std::nullopt;
}

// A language this roccalc does not speak is refused as the command line's
// --lang refuses it, never replaced in silence.
void refuseLanguage(Reader& r, const std::string& tag) {
    // The refusal lists every code this build knows, as the choice refusals do, with the rejected
    // tag quoted in the member's name.
    std::vector<std::string_view> codes;
    for (const text::Language each : text::languages()) {
        codes.push_back(text::languageCode(each));
    }
    r.refuse(text::say(TextId::SavedMember, r.language(),
                       {{"member", "language " + quoted(tag)},
                        {"expected", text::say(TextId::SavedKindChoice, r.language(),
                                               {{"choices", listed(codes)}})}}));
}

// The file's own marks: its format's name and a version this roccalc reads.
bool readHeader(Reader& r, const Value& root, SavedSession& s) {
    // Checked directly rather than through the Reader, so a missing or wrong format gives the
    // single "not a session" refusal instead of a member-kind message.
    const auto format = root.FindMember("format");
    if (format == root.MemberEnd() || !format->value.IsString() ||
        std::string_view(format->value.GetString()) != kFormatName) {
        r.refuse(std::string(text::say(TextId::SavedNotSession, r.language())));
        return false;
    }
    const auto version = root.FindMember("version");
    // Only an integer equal to kFormatVersion passes; 1.0 parses as a double and is refused too.
    if (version == root.MemberEnd() || !version->value.IsInt() ||
        version->value.GetInt() != kFormatVersion) {
        // The refusal shows what the file held: version 2 shows "2", 1.5 shows "1.500000" from
        // std::to_string, and a string or missing version shows "?".
        const std::string shown = version != root.MemberEnd() && version->value.IsNumber()
                                      ? std::to_string(version->value.GetDouble())
                                      : "?";
        r.refuse(text::say(TextId::SavedVersion, r.language(),
                           {{"version", version != root.MemberEnd() && version->value.IsInt()
                                            ? std::to_string(version->value.GetInt())
                                            : shown},
                            {"known", std::to_string(kFormatVersion)}}));
        return false;
    }
    std::string language;
    r.text(root, "language", "language", language);
    // An absent or empty language keeps the session's default rather than being refused; an
    // unknown code refuses the whole file.
    if (!language.empty()) {
        if (const auto known = languageOfCode(language)) {
            s.language = *known;
        } else {
            refuseLanguage(r, language);
        }
    }
    r.choice(root, "shown", "shown", kShownNames, s.shown);
    // A refusal from the language or the shown choice also keeps the actions and forms from being
    // read.
    return r.ok();
}

// Whether lists and objects open more than `most` deep anywhere in the
// text (strings skipped): checked before parsing, so that no door's stack,
// the page's small one included, meets a hostile depth.
bool nestedBeyond(std::string_view file, int most) {
    int depth = 0;
    bool inString = false;
    // A backslash inside a string skips the next character, so an escaped quote does not end the
    // string; brackets inside strings never count.
    for (std::size_t i = 0; i < file.size(); ++i) {
        const char c = file[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Stops at the first bracket past `most`: with most 64, the 65th open bracket in a row
            // returns true without scanning the rest.
            if (++depth > most) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::string noticeWords(const ReadNotice& notice, text::Language language) {
    if (notice.kind == ReadNotice::Kind::Cut) {
        // Cut gives the box's capacity that the text exceeded; ReadsAs gives the number the kept
        // text reads as, written in shortest general form.
        return text::say(TextId::SavedActionCut, language,
                         {{"at", std::to_string(notice.action)},
                          {"box", notice.box},
                          {"text", quoted(notice.text)},
                          {"most", std::to_string(kBoxCapacity)}});
    }
    return text::say(TextId::SavedActionReadsAs, language,
                     {{"at", std::to_string(notice.action)},
                      {"box", notice.box},
                      {"text", quoted(notice.text)},
                      {"number", shortestGeneral(readNumber(notice.text))}});
}

SessionRead readSession(std::string_view file, text::Language language) {
    Reader r(language);
    // Size is checked first, so an oversized file is refused without being scanned or parsed.
    if (file.size() > kLargestFile) {
        return {std::nullopt, text::say(TextId::SavedTooLarge, language,
                                        {{"size", std::to_string(file.size())},
                                         {"most", std::to_string(kLargestFile)}})};
    }
    // Depth is checked before parsing, so the parse never meets more than kDeepestNesting levels.
    if (nestedBeyond(file, kDeepestNesting)) {
        return {std::nullopt, text::say(TextId::SavedTooDeep, language,
                                        {{"most", std::to_string(kDeepestNesting)}})};
    }
    // Iterative: the parser's own stack is bounded whatever the nesting.
    // The whole text is one value: anything after it is refused, as is a
    // byte that is not UTF-8 (a report must stay UTF-8).
    rapidjson::Document root;
    root.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(file.data(),
                                                                                       file.size());
    if (root.HasParseError()) {
        // Trailing content after the root value and invalid UTF-8 each get their own wording;
        // every other parse error is reported by its byte offset.
        const TextId at = root.GetParseError() == rapidjson::kParseErrorDocumentRootNotSingular
                              ? TextId::SavedAfterEnd
                          : root.GetParseError() == rapidjson::kParseErrorStringInvalidEncoding
                              ? TextId::SavedNotUtf8
                              : TextId::SavedAtByte;
        const std::string where =
            text::say(at, language, {{"offset", std::to_string(root.GetErrorOffset())}});
        return {std::nullopt, text::say(TextId::SavedNotJson, language, {{"where", where}})};
    }
    // A valid JSON value that is not an object, such as an array or a number, is not a session at
    // all.
    if (!root.IsObject()) {
        return {std::nullopt, std::string(text::say(TextId::SavedNotSession, language))};
    }
    SavedSession session;
    // Actions and forms are read only when the header passes, so a foreign file is reported as
    // such, not as a bad member.
    if (readHeader(r, root, session)) {
        readActions(r, root, session);
        readForms(r, root, session);
    }
    if (!r.ok()) {
        return {std::nullopt, r.refusal()};
    }
    // Notices are returned only with a session; a refused file carries none.
    return {std::move(session), {}, r.notices()};
}

}  // namespace roccalc::saved
