/*
 * Builds a result label's tooltip: the question the exact value answers, that value, and how far
 * the shown caption differs from it.
 */
#include "window/exact_tooltip.h"

#include "text/number_reader.h"

namespace roccalc::window {

QString exactTooltip(const ExactAnswer& exact, const QString& caption, const QLocale& locale) {
    // No exact value or a blank caption gives an empty tooltip.
    if (!exact.value || caption.trimmed().isEmpty()) {
        return {};
    }
    // The caption as the user reads it: its separator back to a point.
    QString shownText = caption.trimmed();
    // The locale's separator becomes a point so readNumber() parses the caption.
    shownText.replace(locale.decimalPoint(), QStringLiteral("."));
    const double shown = readNumber(shownText.toStdString());
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    QString question;
    // Terms are joined by ", ", with " e " before the last: a 1, b 2 e c 3.
    for (std::size_t i = 0; i < exact.question.size(); ++i) {
        const QuestionTerm& term = exact.question[i];
        if (i > 0) {
            question +=
                i + 1 == exact.question.size() ? QStringLiteral(" e ") : QStringLiteral(", ");
        }
        question += QString::fromUtf8(term.name.data(), static_cast<qsizetype>(term.name.size())) +
                    u' ' + plain.toString(term.value, 'g', 6) +
                    (term.percent ? QStringLiteral(" %") : QString());
    }
    // Shown minus exact: 13.03 against 13.0169 gives "+0.0131"; a negative value brings its own
    // minus.
    const double difference = shown - *exact.value;
    return QStringLiteral("valore esatto per %1: %2 (differenza %3%4)")
        .arg(question, plain.toString(*exact.value, 'g', 6),
             difference >= 0.0 ? QStringLiteral("+") : QString(),
             plain.toString(difference, 'g', 3));
}

}  // namespace roccalc::window
