#pragma once

#include <optional>
#include <string_view>

namespace roccalc::design {

// The detector and the target's fluctuation. Coherent is the calculator's
// own model (a known signal); the others integrate N pulses non-coherently
// after a square-law detector.
enum class Model { Coherent, Swerling0, Swerling1, Swerling2, Swerling3, Swerling4 };

inline constexpr Model kModels[] = {Model::Coherent,  Model::Swerling0, Model::Swerling1,
                                    Model::Swerling2, Model::Swerling3, Model::Swerling4};

// "coherent", "0" … "4": the names the command line and the batch take.
std::string_view modelName(Model model);
// "coerente", "Swerling 0" …: the window's and the chart's.
std::string_view modelTitle(Model model);
std::optional<Model> modelNamed(std::string_view name);

}  // namespace roccalc::design
