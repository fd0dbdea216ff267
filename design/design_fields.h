#pragma once

#include <span>
#include <string>
#include <string_view>

#include "text/catalogue.h"

namespace roccalc::design {

// Each input of a design and each of its answers, described once: the key
// the command line, the batch's columns, JSON and Python use, its words in
// the catalogue, the unit, and an input's bounds.
enum class DesignInput { FalseAlarm, Detection, SignalToNoise, Pulses, Model };

struct DesignInputRow {
    DesignInput input;
    std::string_view key;   // "pfa": --pfa, the batch column, the JSON key
    text::TextId label;     // "p(FA) impostato", "p(FA)"
    std::string_view unit;  // "%", "dB" or ""
    double lowest;
    double highest;
};

enum class DesignOutput {
    RequiredSnr,
    Detection,
    Threshold,
    Albersheim,
    Shnidman,
    IntegrationGain,
    FluctuationLoss,
};

struct DesignOutputRow {
    DesignOutput output;
    std::string_view key;  // "snr_db": the batch column and the JSON key
    text::TextId label;    // "S/N per impulso", "S/N per pulse"
    std::string_view unit;
    int digits;  // as shown to eyes: decimals, or significant digits where
                 // `significant` (p(D) near 100 % needs them); files and
                 // JSON carry every digit
    bool significant = false;
};

std::span<const DesignInputRow> designInputs();
std::span<const DesignOutputRow> designOutputs();
const DesignInputRow& inputRow(DesignInput input);
const DesignOutputRow& outputRow(DesignOutput output);

// A value with `digits` decimals (or significant digits), with a point
// whatever the locale.
std::string pointNumber(double value, int digits, bool significant);

// A value with its unit as a refusal or a help text writes it ("1e-12 %").
std::string boundText(DesignInput input, double value);
// "from 1e-12 % to 50 %": an input's range as its row has it.
std::string rangeText(DesignInput input);

// A value as eyes see it: its digits and its unit ("13.4996 dB"), in the
// "C" form (a point), whatever the locale.
std::string shownValue(DesignOutput output, double value);

}  // namespace roccalc::design
