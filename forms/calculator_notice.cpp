#include "forms/calculator_notice.h"

#include "detection/index_search.h"
#include "detection/threshold_search.h"
#include "text/number_text.h"

namespace roccalc::forms {
namespace {

std::string number(double value, const Calculator& calculator) {
    std::string text = significantNumber(value, 6);
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        text.replace(point, 1, calculator.decimalSeparator());
    }
    return text;
}

std::string storedSection1(const Calculator& calculator) {
    const CurveState& state = calculator.state();
    return "restano q " + number(state.q, calculator) + " e p(FA) " +
           number(state.pfaCalc, calculator) + " %";
}

}  // namespace

std::string calculatorNotice(Calculation ran, const Calculator& calculator) {
    const CurveState& state = calculator.state();
    auto n = [&](double value) { return number(value, calculator); };
    switch (calculator.outcome(ran)) {
        case Outcome::NotRun:
        case Outcome::Shown:
            return {};
        case Outcome::ReadsAsZero:
            return "p(FA) impostato si legge come 0: nessuna soglia cercata; " +
                   storedSection1(calculator);
        case Outcome::AboveLimit:
            return "p(FA) impostato oltre " + n(kHighestFalseAlarm) +
                   " %: rifiutato, la casella è svuotata; " + storedSection1(calculator);
        case Outcome::RanOut:
            if (ran == Calculation::Section1) {
                return "p(FA) impostato sotto ogni p(FA) raggiunto fino a q = " +
                       n(kThresholdLimit) + ": la ricerca si ferma a q " + n(state.q) + ", p(FA) " +
                       n(state.pfaCalc) + " %";
            }
            return "p(D) impostato non superato fino a d = " + n(kIndexLimit) +
                   ": la ricerca si ferma a d " + n(state.d) + ", p(D) " + n(state.pdCalc) + " %";
        case Outcome::Negative:
            return "p(D) impostato sotto 0: rifiutato, nessuna ricerca";
        case Outcome::BelowReached:
            return "p(D) impostato sotto il p(FA) raggiunto, " + n(state.pfaCalc) +
                   " %: rifiutato, la casella è svuotata";
        case Outcome::OutsideRange:
            return "(d) impostato fuori da 0 a " + n(kHighestSetIndex) + ": rifiutato";
        case Outcome::NoValue:
            return "banda Hz o RC Sec. pari a 0, o senza un valore finito: nessun S/N";
    }
    return {};
}

bool signalToNoiseIsStale(const Calculator& calculator) {
    const ReadInputs& in = calculator.inputs();
    return in.signalToNoise.has_value() &&
           (in.section3Searched != in.searched || in.section3Pfa != in.searchPfa ||
            in.section3Pd != in.searchPd);
}

std::string staleSignalToNoiseNotice() {
    return "S/N dB è del d precedente: premere di nuovo calcolo var. s / n";
}

std::string noticeAfter(Calculation ran, const Calculator& calculator) {
    std::string notice = calculatorNotice(ran, calculator);
    if (signalToNoiseIsStale(calculator)) {
        notice += (notice.empty() ? "" : "\n") + staleSignalToNoiseNotice();
    }
    return notice;
}

bool requestPending(const Form1& form, Command command) {
    for (const FlagButtonField& row : kFlagButtonFields) {
        if (row.command == command) {
            return form.backColor(row.button) != kGreen;
        }
    }
    return false;
}

std::string droppedCommaNotice() {
    return "la virgola non si scrive in queste caselle: usa il punto";
}

}  // namespace roccalc::forms
