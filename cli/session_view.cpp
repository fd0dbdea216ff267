/*
 * Builds text views of a Form1 and its Calculator. captionLines gives one line per result label,
 * in window order, and only for calculations that run; each line has an optional exact value.
 * sessionJson gives one compact JSON object holding the text boxes, captions, flag colours, curve
 * state and exact values.
 */
#include "cli/session_view.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "text/number_text.h"

namespace roccalc::cli {

// The line order follows kCalculationsInWindowOrder first, then kResultLabelFields within each
// calculation. Passing a null `exact` leaves out every exact value.
std::vector<std::string> captionLines(const SessionTexts& texts, const Form1& form,
                                      const ExactValues* exact, const std::string& separator) {
    std::vector<std::string> lines;
    for (const Calculation calculation : kCalculationsInWindowOrder) {
        if (!texts.runs(calculation)) {
            continue;
        }
        for (const ResultLabelField& row : kResultLabelFields) {
            if (row.calculation != calculation) {
                continue;
            }
            std::string line(row.title);
            const std::string caption = form.caption(row.label);
            if (!caption.empty()) {
                // A label with an empty caption keeps only its title, with no trailing space.
                line += ' ' + caption;
            }
            if (exact != nullptr) {
                if (const auto value = exactValueOf(*exact, row.label)) {
                    // Six significant digits in 'g' form turn 0.123456789 into "0.123457", and the
                    // result is then passed through withSeparator with the caller's separator.
                    line += "   exact " +
                            withSeparator(QString::number(*value, 'g', 6).toStdString(), separator);
                }
            }
            lines.push_back(line);
        }
    }
    return lines;
}

std::string sessionJson(const Form1& form, const Calculator& calculator) {
    const CurveState& state = calculator.state();
    QJsonObject object;
    for (const TextBoxField& row : kTextBoxFields) {
        object.insert(QString::fromUtf8(row.name), QString::fromUtf8(form.text(row.box)));
    }
    for (const ResultLabelField& row : kResultLabelFields) {
        object.insert(QString::fromUtf8(row.name), QString::fromUtf8(form.caption(row.label)));
    }
    for (const FlagButtonField& row : kFlagButtonFields) {
        // The flag's colour is stored as an integer under the name of its command's field.
        object.insert(QString::fromUtf8(field(row.command).name),
                      static_cast<qint64>(form.backColor(row.button)));
    }
    // QJsonDocument writes doubles in their shortest round-trip form.
    object.insert(QStringLiteral("state"), QJsonObject{{"q", state.q},
                                                       {"pfaCalc", state.pfaCalc},
                                                       {"d", state.d},
                                                       {"pdCalc", state.pdCalc},
                                                       {"dSet", state.dSet},
                                                       {"lastY", state.lastY}});
    const ExactValues exact = exactValues(form, calculator);
    QJsonObject exactObject;
    for (const ResultLabelField& row : kResultLabelFields) {
        const std::optional<double> value = exactValueOf(exact, row.label);
        // A label without an exact value gets JSON null, so every exactKey is present in the
        // object.
        exactObject.insert(QString::fromUtf8(row.exactKey),
                           value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null));
    }
    object.insert(QStringLiteral("exact"), exactObject);
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

}  // namespace roccalc::cli
