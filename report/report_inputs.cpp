/*
 * Lists a session's inputs as label and value rows for the report, in the session's language.
 * Calculator, design and range rows are built by separate functions; the design rows add the
 * detection chain only when it was asked. A blank box shows the ReportBlank text instead of
 * nothing. Range rows follow whichever of radar or sonar the session shows, and include only the
 * boxes that question reads. When the required S/N or DT comes from the design or the calculator,
 * a row with a note about its source is added.
 */
#include "report/report_inputs.h"

#include <algorithm>
#include <iterator>

#include "design/model.h"
#include "forms/chain_form.h"
#include "forms/form_fields.h"
#include "range/range_fields.h"
#include "text/catalogue.h"
#include "text/number_text.h"

namespace roccalc::report {
namespace {

using text::TextId;

std::string words(TextId id, text::Language language) {
    return std::string(text::say(id, language));
}

// A blank box stands for its default, said as the window says it.
std::string typedOr(const std::string& typed, TextId blank, text::Language language) {
    return typed.empty() ? words(blank, language) : typed;
}

std::string modelWords(int index, text::Language language) {
    // Any index outside kModels, such as -1, is said as all models.
    if (index < 0 || index >= static_cast<int>(std::size(design::kModels))) {
        return words(TextId::DesignAllModels, language);
    }
    return std::string(
        design::modelTitle(design::kModels[static_cast<std::size_t>(index)], language));
}

std::string rangeLabel(range::RangeInput input, text::Language language) {
    const range::RangeInputRow& row = range::inputRow(input);
    std::string label = words(row.label, language);
    // A unit is added in parentheses after the label, as in "label (dB)"; a unitless input keeps
    // the bare label.
    return row.unit.empty() ? label : label + " (" + std::string(row.unit) + ')';
}

// Where the required S/N or DT comes from, as the range tab notes it.
std::string requiredFrom(forms::RequiredFrom from, const forms::DesignRequirement& design,
                         const std::string& snr, double pfa, double product,
                         text::Language language) {
    // The design note fills its placeholders from the design's typed texts and model. The
    // calculator note gets the S/N text and the two numbers written in their shortest form.
    if (from == forms::RequiredFrom::Design) {
        return text::say(TextId::WindowRangeNoteDesign, language,
                         {{"pfa", design.falseAlarm},
                          {"pd", design.detection},
                          {"pulses", design.pulses},
                          {"model", modelWords(design.modelIndex, language)}});
    }
    return text::say(
        TextId::WindowRangeNoteCalculator, language,
        {{"snr", snr}, {"pfa", shortestNumber(pfa)}, {"product", shortestNumber(product)}});
}

std::vector<InputRow> radarRows(const forms::RadarForm& radar, text::Language language) {
    std::vector<InputRow> rows;
    for (const auto& box : forms::kRadarTexts) {
        // The S/N box is listed in place only when typed. Otherwise its note row is added after
        // the losses.
        if (box.input != range::RangeInput::SnrDb ||
            radar.requiredFrom == forms::RequiredFrom::Typed) {
            rows.push_back({rangeLabel(box.input, language),
                            typedOr(radar.*box.text, TextId::ReportBlank, language)});
        }
    }
    // Each user-named loss gets its own row, labelled "Loss <name> (dB)" with the catalogue's word
    // for loss.
    for (const forms::LossLine& loss : radar.losses) {
        rows.push_back({words(TextId::RangeInputLoss, language) + ' ' + loss.name + " (dB)",
                        typedOr(loss.db, TextId::ReportBlank, language)});
    }
    if (radar.requiredFrom != forms::RequiredFrom::Typed) {
        rows.push_back(
            {rangeLabel(range::RangeInput::SnrDb, language),
             requiredFrom(radar.requiredFrom, radar.design, radar.snrDb, 0, 0, language)});
    }
    return rows;
}

// Whether the sonar's question reads the box: the mode, spreading,
// absorption model and DT's source leave the others out.
bool sonarReads(const forms::SonarForm& sonar, range::RangeInput input) {
    using range::RangeInput;
    switch (input) {
        case RangeInput::TargetStrength:
        case RangeInput::ReverberationLevel:
            // The active choice reads both target strength and reverberation level; the passive
            // choice reads neither.
            return sonar.mode == forms::SonarModeChoice::Active;
        case RangeInput::TransitionRange:
            return sonar.spreading == range::Spreading::Practical;
        case RangeInput::AbsorptionTyped:
            return sonar.absorption == range::AbsorptionModel::Typed;
        case RangeInput::Temperature:
        case RangeInput::Salinity:
        case RangeInput::Depth:
        case RangeInput::Ph:
            return sonar.absorption == range::AbsorptionModel::FrancoisGarrison;
        case RangeInput::DetectionThreshold:
            // DT is read when typed or taken from the calculator. With the calculator, the box row
            // here and the note row added below both appear.
            return sonar.dtFrom != forms::RequiredFrom::Design;
        default:
            return true;
    }
}

std::vector<InputRow> sonarRows(const forms::SonarForm& sonar, text::Language language) {
    std::vector<InputRow> rows;
    const bool active = sonar.mode == forms::SonarModeChoice::Active;
    // These arrays are indexed by the enum's value, so their order must stay Spherical,
    // Cylindrical, Practical and Thorp, FrancoisGarrison, Typed, as the enums declare.
    static constexpr TextId kSpreading[] = {
        TextId::WindowRangeSpherical, TextId::WindowRangeCylindrical, TextId::WindowRangePractical};
    static constexpr TextId kAbsorption[] = {TextId::WindowRangeThorp,
                                             TextId::WindowRangeFrancoisGarrison,
                                             TextId::WindowRangeTypedAbsorption};
    rows.push_back(
        {words(TextId::WindowRangeMode, language),
         words(active ? TextId::WindowRangeActive : TextId::WindowRangePassive, language)});
    rows.push_back({words(TextId::WindowRangeSpreading, language),
                    words(kSpreading[static_cast<std::size_t>(sonar.spreading)], language)});
    rows.push_back({words(TextId::WindowRangeAbsorptionModel, language),
                    words(kAbsorption[static_cast<std::size_t>(sonar.absorption)], language)});
    using range::RangeInput;
    for (const auto& box : forms::kSonarTexts) {
        const RangeInput input = box.input;
        const bool asked = sonarReads(sonar, input);
        if (asked) {
            rows.push_back({rangeLabel(input, language),
                            typedOr(sonar.*box.text, TextId::ReportBlank, language)});
        }
    }
    // Any source but Typed adds a note on where DT comes from, after all box rows.
    if (sonar.dtFrom != forms::RequiredFrom::Typed) {
        rows.push_back(
            {rangeLabel(RangeInput::DetectionThreshold, language),
             requiredFrom(sonar.dtFrom, sonar.design, sonar.dt, sonar.calculatorFalseAlarmPercent,
                          sonar.calculatorBandwidthTimesRc, language)});
    }
    return rows;
}

}  // namespace

std::vector<InputRow> calculatorInputRows(const SessionAnswers& answers) {
    // Indexed by input.box, so a box's value must be 0 to 4, in this label order.
    static constexpr TextId kLabels[] = {TextId::ReportBoxPfa, TextId::ReportBoxPd,
                                         TextId::ReportBoxBand, TextId::ReportBoxRc,
                                         TextId::ReportBoxD};
    std::vector<InputRow> rows;
    for (const CalculatorInput& input : answers.calculatorInputs) {
        rows.push_back({words(kLabels[static_cast<std::size_t>(input.box)], answers.language),
                        typedOr(input.text, TextId::ReportBlank, answers.language)});
    }
    return rows;
}

std::vector<InputRow> designInputRows(const saved::SavedSession& session, bool chainAsked,
                                      text::Language language) {
    std::vector<InputRow> rows;
    for (const forms::DesignFormBox& box : forms::kDesignFormBoxes) {
        rows.push_back({words(box.label, language),
                        typedOr(session.design.*box.text, TextId::ReportBlank, language)});
    }
    rows.push_back({words(TextId::DesignInputModel, language),
                    modelWords(session.design.modelIndex, language)});
    // Without the chain asked, the report lists only the design boxes and the model.
    if (!chainAsked) {
        return rows;
    }
    // Indexed by chain.cfar, so this order must follow that enum's order.
    static constexpr TextId kCfar[] = {TextId::WindowChainNone, TextId::WindowChainCa,
                                       TextId::WindowChainGo, TextId::WindowChainSo,
                                       TextId::WindowChainOs};
    const forms::ChainForm& chain = session.chain;
    rows.push_back({words(TextId::ChainCfar, language),
                    words(kCfar[static_cast<std::size_t>(chain.cfar)], language)});
    // Each pair holds a label and a pointer into the chain form, so every row reads the session's
    // current text. Blank texts show ReportBlank.
    for (const auto& [label, typed] : {std::pair{TextId::WindowChainCells, &chain.cells},
                                       {TextId::WindowChainRank, &chain.rank},
                                       {TextId::ReportChainM, &chain.confirm},
                                       {TextId::ReportChainN, &chain.dwells},
                                       {TextId::ChainScans, &chain.scans}}) {
        rows.push_back({words(label, language), typedOr(*typed, TextId::ReportBlank, language)});
    }
    return rows;
}

std::vector<InputRow> rangeInputRows(const saved::SavedSession& session, text::Language language) {
    // Any shown value other than Radar selects the sonar rows.
    return session.rangeShown == saved::RangeShown::Radar ? radarRows(session.radar, language)
                                                          : sonarRows(session.sonar, language);
}

}  // namespace roccalc::report
