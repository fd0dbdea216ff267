#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "design/detection_laws.h"
#include "text/catalogue.h"

namespace roccalc::design {

// The detector and the target's fluctuation. Coherent is the calculator's
// own model (a known signal); the others integrate N pulses non-coherently
// after a square-law detector.
enum class Model { Coherent, Swerling0, Swerling1, Swerling2, Swerling3, Swerling4 };

enum class Detector {
    Coherent,  // threshold Q⁻¹(p(FA)) on the normalized output
    SquareLaw  // threshold T with Γ(N, T)/Γ(N) = p(FA) on the sum of N powers
};

// Shnidman's fluctuation parameter K = perLook + perPulse · N (half the
// degrees of freedom of the target's power over the N pulses); both 0 for
// a steady target, whose K is infinite.
struct ShnidmanFluctuation {
    double perLook;
    double perPulse;
};

// Everything the engine, the estimates and every door know of a model: a
// new model is a row here and its law.
struct ModelRow {
    Model model;
    std::string_view name;       // "coherent", "0" … "4": the command line's, the batch's, JSON's
    std::string_view spellings;  // also taken, '|' between them (any case, as the titles)
    text::TextId title;          // "coerente", "Swerling I": in every language, also read
    Detector detector;
    DetectionLaw law;
    int tailShapeLess;  // the law keeps Q(N − this, T) beside it; 0 for none
    ShnidmanFluctuation shnidman;
    bool steady;            // no fluctuation: Albersheim's estimate, the loss's reference
    bool rayleighOnePulse;  // one pulse: p(D) = p(FA)^(1/(1+χ)), solved in closed form
};

// clang-format off
inline constexpr ModelRow kModelRows[] = {
//   model             name        spellings                       title                            detector             law           tail  Shnidman  steady rayleigh
    {Model::Coherent,  "coherent", "",                             text::TextId::ModelCoherent,     Detector::Coherent,  coherentLaw,  0,    {0, 0},   false, false},
    {Model::Swerling0, "0",        "swerling0|swerling 0|steady",  text::TextId::ModelSwerling0,    Detector::SquareLaw, steadyLaw,    0,    {0, 0},   true,  false},
    {Model::Swerling1, "1",        "swerling1|swerling 1",         text::TextId::ModelSwerling1,    Detector::SquareLaw, swerling1Law, 1,    {1, 0},   false, true},
    {Model::Swerling2, "2",        "swerling2|swerling 2",         text::TextId::ModelSwerling2,    Detector::SquareLaw, swerling2Law, 0,    {0, 1},   false, true},
    {Model::Swerling3, "3",        "swerling3|swerling 3",         text::TextId::ModelSwerling3,    Detector::SquareLaw, swerling3Law, 2,    {2, 0},   false, false},
    {Model::Swerling4, "4",        "swerling4|swerling 4",         text::TextId::ModelSwerling4,    Detector::SquareLaw, swerling4Law, 0,    {0, 2},   false, false},
};
// clang-format on

// Every model in the rows' order: the lists of the window, the page and
// "all" on the command line; a model's code in Python is its index here.
inline constexpr auto kModels = [] {
    std::array<Model, std::size(kModelRows)> models{};
    for (std::size_t i = 0; i < models.size(); ++i) {
        models[i] = kModelRows[i].model;
    }
    return models;
}();

const ModelRow& modelRow(Model model);

// "coherent", "0" … "4": the names the command line and the batch write.
std::string_view modelName(Model model);
// "coerente", "coherent", "Swerling 0" …: as a language writes it.
std::string_view modelTitle(Model model, text::Language language);
// A model as any door is given it: its name, a title or a spelling in any
// case, blanks around it allowed, or its number written as a whole
// number ("1", "1.0", "1e0"); none for anything else.
std::optional<Model> readModel(std::string_view text);
// The model at `index` in kModels, as a number from an array brings it;
// none for any other number (negative, fractional, NaN, beyond the rows).
std::optional<Model> modelAt(double index);
// "coherent, 0, 1, 2, 3, 4": the names, for a help text or a refusal.
std::string modelNames();
// The steady model of the same detector: the fluctuation loss's reference.
std::optional<Model> steadyModelFor(Model model);

}  // namespace roccalc::design
