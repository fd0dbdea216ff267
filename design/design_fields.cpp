#include "design/design_fields.h"

#include "design/required_snr.h"

namespace roccalc::design {
namespace {

constexpr DesignInputRow kInputs[] = {
    {DesignInput::FalseAlarm, "pfa", "p(FA)", "p(FA) impostato", "%", 1e-12, 50},
    {DesignInput::Detection, "pd", "p(D)", "p(D) impostato", "%", 0, 100 - 1e-7},
    {DesignInput::SignalToNoise, "snr_db", "S/N per pulse", "S/N per impulso", "dB", kLowestSnrDb,
     kHighestSnrDb},
    {DesignInput::Pulses, "pulses", "pulses N", "impulsi N", "", 1, 10000},
    {DesignInput::Model, "model", "model", "modello", "", 0, 0},
};

constexpr DesignOutputRow kOutputs[] = {
    {DesignOutput::RequiredSnr, "snr_db", "S/N per pulse", "S/N per impulso", "dB", 4},
    {DesignOutput::Detection, "pd", "p(D)", "p(D)", "%", 6},
    {DesignOutput::Threshold, "threshold", "threshold T", "soglia T", "", 4},
    {DesignOutput::Albersheim, "albersheim_db", "Albersheim", "Albersheim", "dB", 4},
    {DesignOutput::Shnidman, "shnidman_db", "Shnidman", "Shnidman", "dB", 4},
    {DesignOutput::IntegrationGain, "integration_gain_db", "integration gain",
     "guadagno di integrazione", "dB", 4},
    {DesignOutput::FluctuationLoss, "fluctuation_loss_db", "fluctuation loss",
     "perdita per fluttuazione", "dB", 4},
};

}  // namespace

std::span<const DesignInputRow> designInputs() {
    return kInputs;
}
std::span<const DesignOutputRow> designOutputs() {
    return kOutputs;
}

const DesignInputRow& inputRow(DesignInput input) {
    for (const DesignInputRow& row : kInputs) {
        if (row.input == input) {
            return row;
        }
    }
    return kInputs[0];
}

const DesignOutputRow& outputRow(DesignOutput output) {
    for (const DesignOutputRow& row : kOutputs) {
        if (row.output == output) {
            return row;
        }
    }
    return kOutputs[0];
}

}  // namespace roccalc::design
