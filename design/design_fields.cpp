/*
 * Holds the tables that describe a design's inputs and answers, with their keys, catalogue labels,
 * units, input bounds and display digits. It also provides the lookups over those tables and the
 * number text built from them. pointNumber writes a number with a point whatever the locale.
 * boundText and rangeText word an input's bounds for refusals and help. shownValue writes an
 * answer with its digits and unit.
 */
#include "design/design_fields.h"

#include <cstdio>

#include "design/required_snr.h"

namespace roccalc::design {
namespace {

using text::TextId;

// These bounds are what checkDesign tests against. For example, p(FA) must lie from 1e-12 to 50 %,
// and the pulse count from 1 to 10000.
constexpr DesignInputRow kInputs[] = {
    {DesignInput::FalseAlarm, "pfa", TextId::DesignInputPfa, "%", 1e-12, 50},
    {DesignInput::Detection, "pd", TextId::DesignInputPd, "%", 0, 100 - 1e-7},
    {DesignInput::SignalToNoise, "snr_db", TextId::DesignInputSnr, "dB", kLowestSnrDb,
     kHighestSnrDb},
    {DesignInput::Pulses, "pulses", TextId::DesignInputPulses, "", 1, 10000},
    {DesignInput::Model, "model", TextId::DesignInputModel, "", 0, 0},
};

// p(D) is shown with 10 significant digits, not decimals, so that a value such as 99.99999 % keeps
// its digits.
constexpr DesignOutputRow kOutputs[] = {
    {DesignOutput::RequiredSnr, "snr_db", TextId::DesignInputSnr, "dB", 4},
    {DesignOutput::Detection, "pd", TextId::DesignOutputPd, "%", 10, true},
    {DesignOutput::Threshold, "threshold", TextId::DesignOutputThreshold, "", 4},
    {DesignOutput::Albersheim, "albersheim_db", TextId::DesignOutputAlbersheim, "dB", 4},
    {DesignOutput::Shnidman, "shnidman_db", TextId::DesignOutputShnidman, "dB", 4},
    {DesignOutput::IntegrationGain, "integration_gain_db", TextId::DesignOutputIntegrationGain,
     "dB", 4},
    {DesignOutput::FluctuationLoss, "fluctuation_loss_db", TextId::DesignOutputFluctuationLoss,
     "dB", 4},
};

// A table's row for `key` (every key has one; the first row otherwise).
template <typename Row, std::size_t N, typename Key>
const Row& rowOf(const Row (&table)[N], Key Row::*field, Key key) {
    // This is a linear scan. A key absent from the table falls back to the first row.
    for (const Row& row : table) {
        if (row.*field == key) {
            return row;
        }
    }
    return table[0];
}

}  // namespace

std::span<const DesignInputRow> designInputs() {
    return kInputs;
}
std::span<const DesignOutputRow> designOutputs() {
    return kOutputs;
}

const DesignInputRow& inputRow(DesignInput input) {
    return rowOf(kInputs, &DesignInputRow::input, input);
}

std::string pointNumber(double value, int digits, bool significant) {
    char text[64];
    // With 10 significant digits, 1e-12 prints as "1e-12" and 50 prints as "50".
    std::snprintf(text, sizeof text, significant ? "%.*g" : "%.*f", digits, value);
    std::string shown = text;
    // A locale set by a window may have made the point a comma.
    for (char& c : shown) {
        if (c == ',') {
            c = '.';
        }
    }
    return shown;
}

std::string boundText(DesignInput input, double value) {
    std::string text = pointNumber(value, 10, true);
    if (const std::string_view unit = inputRow(input).unit; !unit.empty()) {
        text += ' ';
        text += unit;
    }
    return text;
}

std::string rangeText(DesignInput input) {
    const DesignInputRow& row = inputRow(input);
    // For example, this gives "from 1e-12 % to 50 %" for p(FA).
    return "from " + boundText(input, row.lowest) + " to " + boundText(input, row.highest);
}

std::string shownValue(DesignOutput output, double value) {
    const DesignOutputRow& row = outputRow(output);
    std::string shown = pointNumber(value, row.digits, row.significant);
    // A negative value that rounds to zero, such as -0.00001 shown with 4 decimals as "-0.0000",
    // has only "-0." characters, so its sign is dropped.
    if (shown == "-0" || shown.find_first_not_of("-0.") == std::string::npos) {
        shown.erase(0, shown[0] == '-' ? 1 : 0);  // no "-0.0000"
    }
    if (!row.unit.empty()) {
        shown += ' ';
        shown += row.unit;
    }
    return shown;
}

const DesignOutputRow& outputRow(DesignOutput output) {
    return rowOf(kOutputs, &DesignOutputRow::output, output);
}

}  // namespace roccalc::design
