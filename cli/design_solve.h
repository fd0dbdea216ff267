#pragma once

#include <optional>
#include <string>

#include "design/model.h"
#include "runs/output.h"
#include "text/catalogue.h"

namespace roccalc::cli {

// The inverse questions of `roccalc-cli design` (--solve pfa: the p(FA) an
// S/N affords; --solve pulses: the smallest N) and Nc pulses integrated
// coherently before the non-coherent ones (--coherent-pulses), as given.
// Probabilities in percent, as everywhere in `design`.
struct SolveFlags {
    std::optional<std::string> solve, coherentPulses, pfa, pd, snrDb, pulses;
    design::Model model = design::Model::Swerling0;
    bool json = false;
    text::Language language = text::kSourceLanguage;
};

// Answers as lines or one JSON object; the exit status (1, said in a
// sentence, where none is found).
int runSolve(const SolveFlags& flags, runs::Output& out);

}  // namespace roccalc::cli
