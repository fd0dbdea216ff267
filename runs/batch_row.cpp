/*
 * Runs one batch row at a time on members that are reused across rows. Unless literalOnly is set,
 * run first tries the quick session on the row's cells. If that does not take the row, run resets
 * the texts and the form, makes a new Calculator on that form and runs the window's session, whose
 * refusals explain_ reports. The accessors then read from whichever path ran, as quick_ records.
 */
#include "runs/batch_row.h"

#include <utility>

#include "runs/diagnostics.h"
#include "runs/refusals.h"

namespace roccalc::runs {

BatchRow::BatchRow(std::string separator, std::function<std::string()> here, bool literalOnly,
                   text::Language language)
    : separator_(std::move(separator)),
      here_(std::move(here)),
      language_(language),
      literalOnly_(literalOnly) {
    // explain_ captures this, so it stays valid only while this object lives at its address. It
    // names boxes by their field key and sets refused_ for each refusal, but prints only when
    // here_ is given.
    explain_ = [this](Calculation calculation) {
        const auto column = [](TextBox box) { return std::string(field(box).key); };
        for (const std::string& refusal :
             explainCalculation(calculation, texts_, *calculator_, column, language_)) {
            if (here_) {
                printDiagnostic(here_() + refusal);
            }
            refused_ = true;
        }
    };
}

bool BatchRow::run(const std::vector<std::string>& fields, const std::vector<TextBox>& boxes) {
    refused_ = false;
    // Clearing every slot each row keeps a blank cell from inheriting the previous row's text.
    quickTexts_.fill(std::nullopt);
    // fields and boxes are paired by index, so boxes needs at least as many entries as fields.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!fields[i].empty()) {
            quickTexts_[slot(boxes[i])] = fields[i];
            if (here_ && needsBoxTextWarning(fields[i])) {
                warnAboutBoxText(here_() + std::string(field(boxes[i]).key), fields[i], language_);
            }
        }
    }
    // On the quick path refused_ stays false, so run returns true.
    quick_ = !literalOnly_ && runQuickSession(quickTexts_, separator_, quickSession_);
    if (!quick_) {
        texts_ = SessionTexts();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (!fields[i].empty()) {
                texts_[boxes[i]] = fields[i];
            }
        }
        form_ = MemoryForm1();
        // emplace replaces the previous row's calculator with one bound to the freshly reset
        // form_.
        calculator_.emplace(form_, separator_);
        runSession(texts_, form_, *calculator_, explain_);
    }
    return !refused_;
}

std::string_view BatchRow::caption(ResultLabel label) const {
    return quick_ ? std::string_view(quickSession_.captions[slot(label)])
                  : form_.captionView(label);
}

ExactValues BatchRow::exact() const {
    return quick_ ? exactValues(quickSession_.state, quickSession_.inputs, quickSession_.shown)
                  : exactValues(form_, *calculator_);
}

SessionNumbers BatchRow::numbers() const {
    if (!quick_) {
        return sessionNumbers(texts_, form_, *calculator_);
    }
    // A quick row ran plainly: every result it shows is a value.
    SessionNumbers numbers;
    for (const ResultLabelField& row : kResultLabelFields) {
        if (quickSession_.shown[slot(row.label)]) {
            numbers.values[slot(row.label)] = row.value(quickSession_.state, quickSession_.inputs);
        }
    }
    // Every quick row reports "ok", since a refused row never takes this path.
    numbers.status = "ok";
    return numbers;
}

}  // namespace roccalc::runs
