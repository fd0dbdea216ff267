/*
 * Writes a SavedSession as indented JSON text, one member a line. Writer builds the text as it
 * goes: open and close nest objects or arrays, while text, number and choice append members, so
 * members appear exactly in call order. finish hands back the result. Choices are written by name
 * from the shared name arrays, and model indexes by name through modelNames.
 */
#include "saved/saved_session.h"

#include <algorithm>
#include <array>

#include "design/design_fields.h"
#include "design/model.h"
#include "forms/form_fields.h"
#include "runs/json_text.h"
#include "saved/session_names.h"

namespace roccalc::saved {
namespace {

using text::TextId;

std::string_view designKey(design::DesignInput input) {
    return design::inputRow(input).key;
}

// Clamps the index into the names list: -1 writes the first model, and any index past the end
// writes "all", the last name.
std::string_view modelName(int index) {
    const std::vector<std::string_view> names = modelNames();
    return names[std::min(names.size() - 1, static_cast<std::size_t>(std::max(index, 0)))];
}

// ---- writing ----

class Writer {
  public:
    // Opens a nested value as a member of the current one; the first member inside it then gets no
    // leading comma.
    void open(std::string_view key, char bracket = '{') {
        member(key);
        out_ += bracket;
        first_ = true;
        ++depth_;
    }
    void close(char bracket = '}') {
        // The closing bracket goes on its own line at the outer depth; first_ = false makes the
        // member after it start with a comma.
        --depth_;
        newline();
        out_ += bracket;
        first_ = false;
    }
    void text(std::string_view key, std::string_view value) {
        member(key);
        runs::appendJsonString(out_, value);
    }
    void number(std::string_view key, double value) {
        member(key);
        runs::appendJsonNumber(out_, value);
    }
    template <std::size_t N>
    void choice(std::string_view key, const std::array<std::string_view, N>& names, auto value) {
        text(key, names[static_cast<std::size_t>(value)]);
    }
    std::string finish() {
        out_ += '\n';
        return std::move(out_);
    }

  private:
    // Separates members with commas and puts each on a new line, indented two spaces a level. At
    // depth 0 nothing is indented, so the root's "{" starts the text. An empty key writes a bare
    // value, as array elements and the root need.
    void member(std::string_view key) {
        if (!first_) {
            out_ += ',';
        }
        first_ = false;
        if (depth_ > 0) {
            newline();
        }
        if (!key.empty()) {
            runs::appendJsonString(out_, key);
            out_ += ": ";
        }
    }
    void newline() {
        out_ += '\n';
        out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    }

    std::string out_;
    bool first_ = true;
    int depth_ = 0;
};

void writeChain(Writer& w, const forms::ChainForm& chain) {
    w.open("chain");
    w.choice("cfar", kCfarNames, chain.cfar);
    w.text("cells", chain.cells);
    w.text("rank", chain.rank);
    w.text("m", chain.confirm);
    w.text("n", chain.dwells);
    w.text("scans", chain.scans);
    w.close();
}

void writeRequirement(Writer& w, const forms::DesignRequirement& design) {
    w.open("design");
    w.text(designKey(design::DesignInput::FalseAlarm), design.falseAlarm);
    w.text(designKey(design::DesignInput::Detection), design.detection);
    w.text(designKey(design::DesignInput::Pulses), design.pulses);
    w.text("model", modelName(design.modelIndex));
    writeChain(w, design.chain);
    w.close();
}

template <typename Form, std::size_t N>
void writeTexts(Writer& w, const Form& form, const forms::RangeFormText<Form> (&texts)[N]) {
    for (const auto& box : texts) {
        w.text(range::inputRow(box.input).key, form.*box.text);
    }
}

void writeRadar(Writer& w, const forms::RadarForm& radar) {
    w.open("radar");
    writeTexts(w, radar, forms::kRadarTexts);
    // Each loss line is an object with an empty key, that is, an element of the losses array.
    w.open("losses", '[');
    for (const forms::LossLine& line : radar.losses) {
        w.open("");
        w.text("name", line.name);
        w.text("db", line.db);
        w.close();
    }
    w.close(']');
    w.choice("required_from", kRequiredNames, radar.requiredFrom);
    writeRequirement(w, radar.design);
    w.close();
}

void writeSonar(Writer& w, const forms::SonarForm& sonar) {
    w.open("sonar");
    writeTexts(w, sonar, forms::kSonarTexts);
    w.choice("mode", kModeNames, sonar.mode);
    w.choice("spreading", kSpreadingNames, sonar.spreading);
    w.choice("absorption_model", kAbsorptionNames, sonar.absorption);
    w.choice("dt_from", kRequiredNames, sonar.dtFrom);
    writeRequirement(w, sonar.design);
    w.number("calculator_pfa_percent", sonar.calculatorFalseAlarmPercent);
    w.number("calculator_b_rc", sonar.calculatorBandwidthTimesRc);
    w.close();
}

}  // namespace

// The extra "all" sits one past the models' indexes, matching the indexes readModel gives.
std::vector<std::string_view> modelNames() {
    std::vector<std::string_view> names;
    for (const design::Model model : design::kModels) {
        names.push_back(design::modelRow(model).name);
    }
    names.push_back("all");
    return names;
}

std::string sessionText(const SavedSession& s) {
    Writer w;
    // Trace: open("") at depth 0 writes "{", then "format" follows on a new line indented two
    // spaces, as   "format": "roccalc session", and each later member starts with ",\n".
    w.open("");
    w.text("format", kFormatName);
    w.number("version", kFormatVersion);
    w.text("language", text::languageCode(s.language));
    w.choice("shown", kShownNames, s.shown);
    w.open("calculator");
    w.open("actions", '[');
    // Actions go out as unnamed strings in their stored order, which the reader keeps.
    for (const std::string& action : s.actions) {
        w.text("", action);
    }
    w.close(']');
    w.close();
    w.open("chart");
    w.choice("view", kViewNames, s.view);
    w.open("curves");
    w.text("roc", s.rocCurves);
    w.text("snr", s.snrCurves);
    w.close();
    w.close();
    w.open("design");
    for (const forms::DesignFormBox& box : forms::kDesignFormBoxes) {
        w.text(designKey(box.input), s.design.*box.text);
    }
    w.text("model", modelName(s.design.modelIndex));
    w.close();
    writeChain(w, s.chain);
    w.open("range");
    w.choice("shown", kRangeShownNames, s.rangeShown);
    writeRadar(w, s.radar);
    writeSonar(w, s.sonar);
    w.close();
    w.close();
    return w.finish();
}

}  // namespace roccalc::saved
