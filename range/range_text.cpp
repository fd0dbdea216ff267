/*
 * Turns a solved radar or sonar answer into labelled display lines in one language. A private
 * Lines builder collects RangeLine rows. Each row gets the output's catalogue label, the value as
 * shownValue formats it (optionally wrapped in a marking text), and the digits writeShortest gives
 * for copying. radarLines and sonarLines fix the row order. An optional value that is empty adds
 * no row, so the number of rows differs from answer to answer.
 */
#include "range/range_text.h"

#include <array>

#include "text/double_chars.h"

namespace roccalc::range {
namespace {

using text::TextId;

// The string is the first writeShortest characters of the 40-byte buffer, so the buffer must hold
// the longest text it writes.
std::string everyDigit(double value) {
    std::array<char, 40> buffer{};
    return std::string(buffer.data(), writeShortest(buffer, value));
}

class Lines {
  public:
    explicit Lines(text::Language language) : language_(language) {}

    // With a mark, the formatted value is put into the mark's "value" placeholder, so the shown
    // column reads as the marked sentence. The exact column still holds the bare digits.
    void add(RangeOutput output, double value, std::optional<TextId> mark = std::nullopt) {
        std::string shown = shownValue(output, value);
        if (mark) {
            shown = text::say(*mark, language_, {{"value", shown}});
        }
        lines_.push_back({output, std::string(text::say(outputRow(output).label, language_)),
                          std::move(shown), everyDigit(value)});
    }
    // An empty optional adds no row, so figures that are only asked at a range vanish when no
    // range was asked.
    void add(RangeOutput output, const std::optional<double>& value) {
        if (value) {
            add(output, *value);
        }
    }
    // The exact column is left empty for worded rows; sessionJson writes such a row's exact as
    // null.
    void addWords(RangeOutput output, TextId words) {
        lines_.push_back({output, std::string(text::say(outputRow(output).label, language_)),
                          std::string(text::say(words, language_)), ""});
    }
    // Moves the rows out, so call it once, after the last add.
    std::vector<RangeLine> take() { return std::move(lines_); }

  private:
    text::Language language_;
    std::vector<RangeLine> lines_;
};

}  // namespace

std::vector<RangeLine> radarLines(const RadarAnswer& answer, text::Language language) {
    Lines lines(language);
    lines.add(RangeOutput::DetectionRange, answer.rangeM);
    lines.add(RangeOutput::RequiredSnr, answer.requiredSnrDb);
    lines.add(RangeOutput::SnrAtRange, answer.snrAtRangeDb);
    lines.add(RangeOutput::DetectionAtRange, answer.detectionAtRangePercent);
    lines.add(RangeOutput::PowerForRange, answer.powerForRangeW);
    lines.add(RangeOutput::SystemTemperature, answer.systemTemperatureK);
    lines.add(RangeOutput::TotalLoss, answer.lossDb);
    return lines.take();
}

std::vector<RangeLine> sonarLines(const SonarAnswer& answer, text::Language language) {
    Lines lines(language);
    // With no range, the signal excess is below zero even at kNearestM, so the row says so in
    // words. A range flagged beyondFarthest is kFarthestM, shown wrapped in the RangeBeyond text.
    if (answer.detection.rangeM) {
        lines.add(
            RangeOutput::DetectionRange, *answer.detection.rangeM,
            answer.detection.beyondFarthest ? std::optional(TextId::RangeBeyond) : std::nullopt);
    } else {
        lines.addWords(RangeOutput::DetectionRange, TextId::RangeRefusalNotDetected);
    }
    lines.add(RangeOutput::DetectionThreshold, answer.sonar.detectionThresholdDb);
    lines.add(RangeOutput::SnrAtRange, answer.snrAtRangeDb);
    lines.add(RangeOutput::SignalExcessAtRange, answer.excessAtRangeDb);
    lines.add(RangeOutput::DetectionAtRange, answer.detectionAtRangePercent);
    lines.add(RangeOutput::FigureOfMerit, answer.figureOfMeritDb);
    lines.add(RangeOutput::TransmissionLoss, answer.lossAtRangeDb);
    // The absorption is marked only when its model reports it outside its fitted range.
    lines.add(
        RangeOutput::Absorption, answer.absorption.dbPerKm,
        answer.absorption.fitted ? std::nullopt : std::optional(TextId::DesignAnswerOutsideFit));
    return lines.take();
}

}  // namespace roccalc::range
