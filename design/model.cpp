#include "design/model.h"

namespace roccalc::design {

std::string_view modelName(Model model) {
    switch (model) {
        case Model::Coherent:
            return "coherent";
        case Model::Swerling0:
            return "0";
        case Model::Swerling1:
            return "1";
        case Model::Swerling2:
            return "2";
        case Model::Swerling3:
            return "3";
        case Model::Swerling4:
            return "4";
    }
    return "";
}

std::string_view modelTitle(Model model) {
    switch (model) {
        case Model::Coherent:
            return "coerente";
        case Model::Swerling0:
            return "Swerling 0";
        case Model::Swerling1:
            return "Swerling I";
        case Model::Swerling2:
            return "Swerling II";
        case Model::Swerling3:
            return "Swerling III";
        case Model::Swerling4:
            return "Swerling IV";
    }
    return "";
}

std::optional<Model> modelNamed(std::string_view name) {
    for (const Model model : kModels) {
        if (name == modelName(model)) {
            return model;
        }
    }
    return std::nullopt;
}

}  // namespace roccalc::design
