/*
 * Builds the notice line shown beside the calculator's form. calculatorNotice puts the
 * calculation's subject label in front of what outcomeWords says about its outcome. noticeAfter
 * adds the stale S/N line under it. requestPending reads a command's flag button colour, so a
 * click whose tick has not yet run can be told apart.
 */
#include "forms/calculator_notice.h"

#include "detection/outcome_words.h"

namespace roccalc::forms {
using text::TextId;
namespace {

// The box a calculation's refusal names: the form's own label.
TextId subjectOf(Calculation ran) {
    switch (ran) {
        case Calculation::Section1:
            return TextId::NoticeSubjectPfa;
        case Calculation::IndexSearch:
            return TextId::NoticeSubjectPd;
        case Calculation::SetIndex:
            return TextId::NoticeSubjectSetIndex;
        case Calculation::Section3:
            return TextId::NoticeSubjectBandRc;
    }
    // Reached only for a value outside the four cases; it falls back to the p(FA) label.
    return TextId::NoticeSubjectPfa;
}

}  // namespace

std::string calculatorNotice(Calculation ran, const Calculator& calculator,
                             text::Language language) {
    const std::optional<std::string> words =
        outcomeWords(ran, calculator, language, calculator.decimalSeparator());
    // No words means the calculation needs no explanation, so the line stays empty.
    if (!words) {
        return {};
    }
    return std::string(text::say(subjectOf(ran), language)) + ' ' + *words;
}

bool signalToNoiseIsStale(const Calculator& calculator) {
    const ReadInputs& in = calculator.inputs();
    // The S/N is stale when section 3 recorded a different search, p(FA) or p(D) than section 2
    // holds now.
    return in.signalToNoise.has_value() &&
           (in.section3Searched != in.searched || in.section3Pfa != in.searchPfa ||
            in.section3Pd != in.searchPd);
}

std::string staleSignalToNoiseNotice(text::Language language) {
    return std::string(text::say(TextId::NoticeStaleSnr, language));
}

std::string noticeAfter(Calculation ran, const Calculator& calculator, text::Language language) {
    std::string notice = calculatorNotice(ran, calculator, language);
    if (signalToNoiseIsStale(calculator)) {
        // Appended, not "\n" + …: GCC 12 warns falsely on that form.
        notice += notice.empty() ? "" : "\n";
        notice += staleSignalToNoiseNotice(language);
    }
    return notice;
}

bool requestPending(const Form1& form, Command command) {
    for (const FlagButtonField& row : kFlagButtonFields) {
        if (row.command == command) {
            // Any colour but green counts as pending. A command with no row in kFlagButtonFields
            // has no flag, so it falls through to false.
            return form.backColor(row.button) != kGreen;
        }
    }
    return false;
}

std::string droppedCommaNotice(text::Language language) {
    return std::string(text::say(TextId::NoticeDroppedComma, language));
}

}  // namespace roccalc::forms
