#include "design/model.h"

namespace roccalc::design {
namespace {

struct ModelWords {
    Model model;
    std::string_view name;   // the command line's and the batch's
    std::string_view title;  // the window's and the chart's
};

constexpr ModelWords kModelWords[] = {
    {Model::Coherent, "coherent", "coerente"}, {Model::Swerling0, "0", "Swerling 0"},
    {Model::Swerling1, "1", "Swerling I"},     {Model::Swerling2, "2", "Swerling II"},
    {Model::Swerling3, "3", "Swerling III"},   {Model::Swerling4, "4", "Swerling IV"},
};

const ModelWords& wordsOf(Model model) {
    for (const ModelWords& words : kModelWords) {
        if (words.model == model) {
            return words;
        }
    }
    return kModelWords[0];
}

}  // namespace

std::string_view modelName(Model model) {
    return wordsOf(model).name;
}

std::string_view modelTitle(Model model) {
    return wordsOf(model).title;
}

std::optional<Model> modelNamed(std::string_view name) {
    for (const ModelWords& words : kModelWords) {
        if (name == words.name) {
            return words.model;
        }
    }
    return std::nullopt;
}

}  // namespace roccalc::design
