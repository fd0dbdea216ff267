// The page's core: one window session in WebAssembly. The page's script
// only puts what these functions return on the page and forwards events;
// every text, place, rule and number comes from here.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "chart/chart_data.h"
#include "chart/chart_layout.h"
#include "chart/design_chart.h"
#include "chart/point_text.h"
#include "chart/range_chart.h"
#include "chart/svg_writer.h"
#include "design/model.h"
#include "detection/calculator.h"
#include "detection/exact_theory.h"
#include "detection/memory_form1.h"
#include "detection/session.h"
#include "forms/calculator_notice.h"
#include "forms/chain_form.h"
#include "forms/chart_panel_state.h"
#include "forms/design_form.h"
#include "forms/range_form.h"
#include "layout/exact_tooltip.h"
#include "layout/form_layout.h"
#include "layout/submarine_drawing.h"
#include "layout/window_texts.h"
#include "range/range_fields.h"
#include "report/html_page.h"
#include "report/report_parts.h"
#include "report/session_answers.h"
#include "runs/json_text.h"
#include "runs/replay_line.h"
#include "saved/action_log.h"
#include "saved/saved_session.h"
#include "text/box_text.h"
#include "text/catalogue.h"
#include "text/key_filter.h"
#include "text/number_text.h"
#include "text/utf8.h"

namespace {

using namespace roccalc;
using namespace roccalc::layout;
using runs::appendJsonNumber;
using runs::appendJsonString;

struct Session {
    explicit Session(std::string separator) : calculator(form, std::move(separator)) {}
    MemoryForm1 form;
    Calculator calculator;
    forms::ChartPanelState chart;  // the same chart state the window holds
    forms::DesignForm design;      // the "Progetto" tab's form, as the window's
    forms::ChainForm chain;        // and its detection chain
    bool designShown = false;      // the chart shows the design, not the session
    forms::RadarForm radar;        // the "Portata" tab's forms, as the window's
    forms::SonarForm sonar;
    bool sonarShown = false;  // the tab answers the sonar's form, not the radar's
    text::Language language = text::kSourceLanguage;  // of every word the core gives
    // The notice line, as the window's, and what it tells of, to say again
    // in another language.
    std::string notice;
    enum class Notice { None, After, DroppedComma } noticeKind = Notice::None;
    Calculation noticeOf{};
    // The chart last drawn, as drawn: what the pointer is over.
    chart::ChartData drawn;
    chart::ChartLayout drawnLayout;
    // What the user typed and pressed, for "Salva sessione".
    saved::ActionLog log;
};

std::unique_ptr<Session> page;  // the page's one session
std::string answer;             // what the last call returned, alive until the next

// The design's answer as the window's tab gives it: through the chain
// where anything of it is asked, else the design's own.
forms::DesignFormAnswer designAnswer() {
    return forms::chainAsked(page->chain)
               ? forms::answerChainForm(page->design, page->chain, page->language)
               : forms::answerDesignForm(page->design, page->language);
}

// The chain's list (its items in forms::ChainCfarChoice's order) and its
// boxes, blank meaning what `blank` says; M and N share a row, each
// named by its letter.
constexpr std::string_view kChainCfarName = "DesignCfar";
constexpr text::TextId kChainCfarChoices[] = {
    text::TextId::WindowChainNone, text::TextId::WindowChainCa, text::TextId::WindowChainGo,
    text::TextId::WindowChainSo, text::TextId::WindowChainOs};

struct ChainBox {
    std::string_view name;
    text::TextId label;
    std::string forms::ChainForm::*text;
    std::string_view blank;
    std::string_view letter = {};
};

constexpr ChainBox kChainBoxes[] = {
    {"DesignCfarCells", text::TextId::WindowChainCells, &forms::ChainForm::cells, "16"},
    {"DesignCfarRank", text::TextId::WindowChainRank, &forms::ChainForm::rank, ""},
    {"DesignConfirm", text::TextId::ChainMOfN, &forms::ChainForm::confirm, "1", "M"},
    {"DesignDwells", text::TextId::ChainMOfN, &forms::ChainForm::dwells, "1", "N"},
    {"DesignScans", text::TextId::ChainScans, &forms::ChainForm::scans, "1"},
};

// The chart of the view shown: the design's or the session's.
chart::ChartData chartShown() {
    if (page->designShown) {
        return chart::buildDesignChart(designAnswer().chart);
    }
    return page->chart.build(page->calculator, page->form);
}

void key(std::string& out, std::string_view name) {
    runs::appendJsonKey(out, name);
}

void place(std::string& out, const Twips& twips) {
    key(out, "place");
    out += '[';
    appendJsonNumber(out, twips.left);
    out += ',';
    appendJsonNumber(out, twips.top);
    out += ',';
    appendJsonNumber(out, twips.width);
    out += ',';
    appendJsonNumber(out, twips.height);
    out += ']';
}

void jsonText(std::string& out, std::string_view name, std::string_view value) {
    key(out, name);
    appendJsonString(out, value);
}

void number(std::string& out, std::string_view name, double value) {
    key(out, name);
    appendJsonNumber(out, value);
}

void flag(std::string& out, std::string_view name, bool value) {
    key(out, name);
    out += value ? "true" : "false";
}

// 0x00BBGGRR as CSS's #rrggbb.
std::string cssColour(Colour colour) {
    char css[8];
    std::snprintf(css, sizeof css, "#%02x%02x%02x", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return css;
}

// "name":[{...},...]: one object per item, `write` filling each.
template <typename Items, typename Write>
void objects(std::string& out, std::string_view name, const Items& items, Write write) {
    key(out, name);
    out += '[';
    for (const auto& item : items) {
        out += out.back() == '[' ? "{" : ",{";
        write(item);
        out += '}';
    }
    out += ']';
}

// The notice line after `ran`, or after a comma dropped from a box.
void setNotice(Session::Notice kind, Calculation ran = {}) {
    page->noticeKind = kind;
    page->noticeOf = ran;
    switch (kind) {
        case Session::Notice::None:
            page->notice.clear();
            break;
        case Session::Notice::After:
            page->notice = forms::noticeAfter(ran, page->calculator, page->language);
            break;
        case Session::Notice::DroppedComma:
            page->notice = forms::droppedCommaNotice(page->language);
            break;
    }
}

template <typename Field>
const Field* byName(const auto& table, std::string_view name) {
    for (const Field& row : table) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

// The "Portata" tab's boxes, described once: the page's id, what the box
// holds (its words and unit are the engine's for it), the form's text, and
// the choice and its value that show it (none: always shown).
template <typename Form>
struct RangeBox {
    std::string_view name;
    range::RangeInput input;
    std::string Form::*text;
    std::string_view whenChoice = {};
    int whenValue = 0;
};

using range::RangeInput;
using RadarBox = RangeBox<forms::RadarForm>;
using SonarBox = RangeBox<forms::SonarForm>;
using forms::RadarForm;
using forms::SonarForm;

constexpr RadarBox kRadarBoxes[] = {
    {"RadarFrequency", RangeInput::Frequency, &RadarForm::frequency},
    {"RadarPower", RangeInput::Power, &RadarForm::power},
    {"RadarPulseWidth", RangeInput::PulseWidth, &RadarForm::pulseWidth},
    {"RadarGain", RangeInput::Gain, &RadarForm::gain},
    {"RadarRxGain", RangeInput::RxGain, &RadarForm::rxGain},
    {"RadarRcs", RangeInput::Rcs, &RadarForm::rcs},
    {"RadarNoiseTemperature", RangeInput::NoiseTemperature, &RadarForm::noiseTemperature},
    {"RadarNoiseFigure", RangeInput::NoiseFigure, &RadarForm::noiseFigure},
    {"RadarAntennaTemperature", RangeInput::AntennaTemperature, &RadarForm::antennaTemperature},
    {"RadarSnr", RangeInput::SnrDb, &RadarForm::snrDb},
    {"RadarRange", RangeInput::Range, &RadarForm::range},
};

// The sonar's choices: the mode, the spreading and the absorption's model,
// each an index into its words.
constexpr std::string_view kSonarMode = "SonarMode";
constexpr std::string_view kSonarSpreading = "SonarSpreading";
constexpr std::string_view kSonarAbsorption = "SonarAbsorption";

constexpr SonarBox kSonarBoxes[] = {
    {"SonarSourceLevel", RangeInput::SourceLevel, &SonarForm::sourceLevel},
    {"SonarNoiseLevel", RangeInput::NoiseLevel, &SonarForm::noiseLevel},
    {"SonarDirectivity", RangeInput::Directivity, &SonarForm::directivity},
    {"SonarTargetStrength", RangeInput::TargetStrength, &SonarForm::targetStrength, kSonarMode, 1},
    {"SonarReverberationLevel", RangeInput::ReverberationLevel, &SonarForm::reverberationLevel,
     kSonarMode, 1},
    {"SonarFrequency", RangeInput::Frequency, &SonarForm::frequency},
    {"SonarTransitionRange", RangeInput::TransitionRange, &SonarForm::transitionRange,
     kSonarSpreading, 2},
    {"SonarAbsorptionTyped", RangeInput::AbsorptionTyped, &SonarForm::typedAbsorption,
     kSonarAbsorption, 2},
    {"SonarTemperature", RangeInput::Temperature, &SonarForm::temperature, kSonarAbsorption, 1},
    {"SonarSalinity", RangeInput::Salinity, &SonarForm::salinity, kSonarAbsorption, 1},
    {"SonarDepth", RangeInput::Depth, &SonarForm::depth, kSonarAbsorption, 1},
    {"SonarPh", RangeInput::Ph, &SonarForm::ph, kSonarAbsorption, 1},
    {"SonarDt", RangeInput::DetectionThreshold, &SonarForm::dt},
    {"SonarRange", RangeInput::Range, &SonarForm::range},
};

// Where a choice stands among the boxes (before the first it shows, or
// after `after`), its words and options.
struct RangeChoice {
    std::string_view name;
    std::string_view after;
    text::TextId label;
    std::initializer_list<text::TextId> options;
};

void rangeBoxes(std::string& out, std::string_view name, const auto& boxes, const auto& start) {
    objects(out, name, boxes, [&](const auto& box) {
        const range::RangeInputRow& row = range::inputRow(box.input);
        jsonText(out, "name", box.name);
        jsonText(out, "label", text::textKey(row.label));
        jsonText(out, "unit", row.unit);
        number(out, "least", row.lowest);
        number(out, "most", row.highest);
        jsonText(out, "value", start.*box.text);
        if (!box.whenChoice.empty()) {
            jsonText(out, "whenChoice", box.whenChoice);
            number(out, "whenValue", box.whenValue);
        }
    });
}

// The design tab's question as the range's forms take it.
forms::DesignRequirement designRequirement() {
    return forms::requirementFromDesign(page->design, page->chain);
}

// Where the required S/N (radar) or DT (sonar) comes from, in words; empty
// when typed.
std::string requiredNote() {
    const bool sonar = page->sonarShown;
    const forms::RequiredFrom from = sonar ? page->sonar.dtFrom : page->radar.requiredFrom;
    const text::Language language = page->language;
    if (from == forms::RequiredFrom::Design) {
        const forms::DesignRequirement& wanted = sonar ? page->sonar.design : page->radar.design;
        const int count = static_cast<int>(std::size(design::kModels));
        const design::Model model = design::kModels[std::clamp(wanted.modelIndex, 0, count - 1)];
        const std::string through = forms::chainWords(wanted.chain, language);
        return text::say(
                   text::TextId::PageRangeByDesign, language,
                   {{"pfa", wanted.falseAlarm},
                    {"pd", wanted.detection},
                    {"pulses", wanted.pulses},
                    {"model", std::string(text::say(design::modelRow(model).title, language))}}) +
               (through.empty() ? "" : " (" + through + ")");
    }
    if (from == forms::RequiredFrom::Calculator) {
        return text::say(text::TextId::PageRangeByCalculator, language,
                         {{"pfa", shortestNumber(page->sonar.calculatorFalseAlarmPercent)},
                          {"brc", shortestNumber(page->sonar.calculatorBandwidthTimesRc)}});
    }
    return {};
}

forms::RangeFormAnswer rangeAnswer() {
    return page->sonarShown ? forms::answerSonarForm(page->sonar, page->language)
                            : forms::answerRadarForm(page->radar, page->language);
}

// A press may empty or fill boxes itself: the log takes them as they now
// stand, so that a replay ends with the boxes the user left.
void logBoxes() {
    for (const TextBoxField& row : kTextBoxFields) {
        page->log.typed(row.box, page->form.text(row.box));
    }
}

// The page's tabs (0 ROC, 1 p(D) - S/N, 2 design, 3 range) as a session
// keeps them, and back.
constexpr int kDesignTab = 2;
constexpr int kRangeTab = 3;

saved::SavedSession sessionOfPage(int tab) {
    saved::SavedSession kept;
    kept.language = page->language;
    kept.shown = tab == kDesignTab  ? saved::Shown::Design
                 : tab == kRangeTab ? saved::Shown::Range
                                    : saved::Shown::Calculator;
    kept.actions = page->log.actions();
    // Each view's curve box, read by showing it (which changes nothing else).
    const chart::ChartView was = page->chart.view();
    page->chart.chooseView(chart::ChartView::Roc);
    kept.rocCurves = page->chart.curvesText();
    page->chart.chooseView(chart::ChartView::SignalToNoise);
    kept.snrCurves = page->chart.curvesText();
    page->chart.chooseView(was);
    kept.view = tab == 0 ? chart::ChartView::Roc : tab == 1 ? chart::ChartView::SignalToNoise : was;
    kept.design = page->design;
    kept.chain = page->chain;
    kept.rangeShown = page->sonarShown ? saved::RangeShown::Sonar : saved::RangeShown::Radar;
    kept.radar = page->radar;
    kept.sonar = page->sonar;
    return kept;
}

// The calculator's actions as the page plays them: a box typed, a button
// pressed, the kept points cleared.
void sessionActions(std::string& out, const std::vector<std::string>& actions) {
    key(out, "actions");
    out += '[';
    for (const std::string& action : actions) {
        if (action == saved::kClearPoints) {
            out += out.back() == '[' ? "{" : ",{";
            flag(out, "clear", true);
            out += '}';
            continue;
        }
        const runs::ReplayLine line = runs::parseReplayLine(action);
        if (line.kind == runs::ReplayLine::Kind::Text) {
            out += out.back() == '[' ? "{" : ",{";
            jsonText(out, "box", field(line.box).name);
            jsonText(out, "text", line.text);
            out += '}';
        } else if (line.kind == runs::ReplayLine::Kind::Command) {
            out += out.back() == '[' ? "{" : ",{";
            jsonText(out, "press", field(line.command).name);
            out += '}';
        }
    }
    out += ']';
}

// Every control of the design, chain and range forms by its id, with the
// text or choice it shows for `kept`: the page puts them in place as they
// are, the core holding the forms already.
void sessionControls(std::string& out, const saved::SavedSession& kept) {
    key(out, "controls");
    out += '{';
    const auto control = [&](std::string_view name, std::string_view value) {
        jsonText(out, name, value);
    };
    for (const forms::DesignFormBox& row : forms::kDesignFormBoxes) {
        control(row.name, kept.design.*row.text);
    }
    control(forms::kDesignModelName, std::to_string(kept.design.modelIndex));
    control(kChainCfarName, std::to_string(static_cast<int>(kept.chain.cfar)));
    for (const ChainBox& row : kChainBoxes) {
        control(row.name, kept.chain.*row.text);
    }
    // A required S/N or DT taken from elsewhere shows as the page left it:
    // blank from the design, the calculator's S/N from the calculator.
    for (const RadarBox& row : kRadarBoxes) {
        const bool typed =
            row.input != RangeInput::SnrDb || kept.radar.requiredFrom == forms::RequiredFrom::Typed;
        control(row.name, typed ? kept.radar.*row.text : std::string());
    }
    for (const SonarBox& row : kSonarBoxes) {
        const bool shown = row.input != RangeInput::DetectionThreshold ||
                           kept.sonar.dtFrom != forms::RequiredFrom::Design;
        control(row.name, shown ? kept.sonar.*row.text : std::string());
    }
    control(kSonarMode, std::to_string(static_cast<int>(kept.sonar.mode)));
    control(kSonarSpreading, std::to_string(static_cast<int>(kept.sonar.spreading)));
    control(kSonarAbsorption, std::to_string(static_cast<int>(kept.sonar.absorption)));
    out += '}';
    key(out, "losses");
    out += '[';
    for (const forms::LossLine& line : kept.radar.losses) {
        out += out.back() == '[' ? "[" : ",[";
        appendJsonString(out, line.name);
        out += ',';
        appendJsonString(out, line.db);
        out += ']';
    }
    out += ']';
}

}  // namespace

extern "C" {

// Starts a session whose results use `separator` for the decimal point.
EMSCRIPTEN_KEEPALIVE void roccalc_start(const char* separator) {
    page = std::make_unique<Session>(separator);
}

// The controls, their places in twips, texts, fonts and colours and the
// picture, as one JSON object.
EMSCRIPTEN_KEEPALIVE const char* roccalc_layout() {
    std::string& out = answer;
    out = "{";
    objects(out, "labels", decorationLabels(), [&](const DecorationLabel& label) {
        jsonText(out, "name", label.name);
        jsonText(out, "text", label.text);
        place(out, label.place);
        number(out, "points", label.points);
        flag(out, "bold", label.bold);
        flag(out, "autoSize", label.autoSize);
        if (label.textColour) {
            jsonText(out, "colour", cssColour(*label.textColour));
        }
    });
    objects(out, "results", resultLabelPlaces(), [&](const ResultLabelPlace& result) {
        jsonText(out, "name", field(result.label).name);
        place(out, result.place);
        flag(out, "autoSize", result.autoSize);
    });
    objects(out, "boxes", textBoxPlaces(), [&](const TextBoxPlace& box) {
        jsonText(out, "name", field(box.box).name);
        place(out, box.place);
        jsonText(out, "accessibleName", accessibleName(box));
        flag(out, "filtered", box.filtered);
    });
    objects(out, "buttons", buttonPlaces(), [&](const ButtonPlace& button) {
        jsonText(out, "name", field(button.command).name);
        jsonText(out, "caption", button.caption);
        place(out, button.place);
    });
    objects(out, "shapes", shapePlaces(), [&](const ShapePlace& shape) {
        jsonText(out, "name", shape.name);
        place(out, shape.place);
        flag(out, "rounded", shape.rounded);
    });
    key(out, "picture");
    out += '{';
    jsonText(out, "name", "Picture1");
    place(out, kPicturePlace);
    jsonText(out, "svg", submarineSvg());
    out += '}';
    number(out, "resultPoints", kResultPoints);
    number(out, "buttonPoints", kButtonPoints);
    number(out, "boxPoints", kTextBoxPoints);
    number(out, "boxCapacity", static_cast<double>(kBoxCapacity));
    jsonText(out, "frameColour", cssColour(kDarkGrey));
    number(out, "twipsPerPixel", kTwipsPerPixel);
    number(out, "frameWidth", kFrameWidth);
    number(out, "cornerRadius", kCornerRadius);
    number(out, "chartGap", kChartGap);
    number(out, "leastChartWidth", kLeastChartWidth);
    number(out, "chartTop", shapePlaces().front().place.top);
    jsonText(out, "title", "Form1");
    // The design form's boxes: names, words (their ids in the catalogue,
    // as every word the page shows beside the form's own), what they hold
    // at the start.
    const forms::DesignForm start;
    const design::DesignInputRow& pulses = design::inputRow(design::DesignInput::Pulses);
    key(out, "design");
    out += '{';
    objects(out, "boxes", forms::kDesignFormBoxes, [&](const forms::DesignFormBox& box) {
        jsonText(out, "name", box.name);
        jsonText(out, "label", text::textKey(box.label));
        jsonText(out, "value", start.*box.text);
        if (box.text == &forms::DesignForm::pulses) {  // a whole number in a range
            number(out, "least", pulses.lowest);
            number(out, "most", pulses.highest);
        }
    });
    jsonText(out, "modelName", forms::kDesignModelName);
    key(out, "models");
    out += '[';
    for (const design::Model model : design::kModels) {
        if (out.back() != '[') {
            out += ',';
        }
        appendJsonString(out, text::textKey(design::modelRow(model).title));
    }
    out += ',';
    appendJsonString(out, text::textKey(layout::kDesignAllModels));
    out += ']';
    number(out, "model", start.modelIndex);
    jsonText(out, "cfarName", kChainCfarName);
    jsonText(out, "cfarLabel", text::textKey(text::TextId::ChainCfar));
    key(out, "cfarChoices");
    out += '[';
    for (const text::TextId choice : kChainCfarChoices) {
        if (out.back() != '[') {
            out += ',';
        }
        appendJsonString(out, text::textKey(choice));
    }
    out += ']';
    objects(out, "chain", kChainBoxes, [&](const ChainBox& box) {
        jsonText(out, "name", box.name);
        jsonText(out, "label", text::textKey(box.label));
        jsonText(out, "blank", box.blank);
        jsonText(out, "letter", box.letter);
    });
    out += '}';
    out += '}';
    return out.c_str();
}

// What a filtered box keeps of typed, pasted or composed text: the
// characters the keystroke rule lets in, in their order.
// Texts come with their length: a NUL inside is kept, as the other doors keep it.
EMSCRIPTEN_KEEPALIVE const char* roccalc_keep_allowed(const char* typed, int length) {
    const std::string_view text(typed, static_cast<std::size_t>(std::max(length, 0)));
    answer.clear();
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = std::max<std::size_t>(utf8SequenceLength(text, i), 1);
        if (length == 1 && keyAllowed(static_cast<char16_t>(text[i]))) {
            answer += text[i];
        } else if (text[i] == ',' && page) {
            setNotice(Session::Notice::DroppedComma);
        }
        i += length;
    }
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void roccalc_set_text(const char* box, const char* value, int length) {
    if (const TextBoxField* row = byName<TextBoxField>(kTextBoxFields, box)) {
        page->form.setText(row->box,
                           std::string_view(value, static_cast<std::size_t>(std::max(length, 0))));
        page->log.typed(row->box, page->form.text(row->box));  // as the box cut it
    }
}

// A button's click; a flag button's only turns it red.
EMSCRIPTEN_KEEPALIVE void roccalc_click(const char* command) {
    if (const CommandField* row = byName<CommandField>(kCommandFields, command)) {
        page->log.pressed(row->command);
        click(page->calculator, row->command);
        page->chart.addSearch(page->calculator, page->form);
        if (!forms::requestPending(page->form, row->command)) {
            setNotice(Session::Notice::After, row->calculation);
        }
        logBoxes();
    }
}

// The ticks of both timers: each runs its calculation when its button is red.
EMSCRIPTEN_KEEPALIVE void roccalc_tick() {
    for (const CommandField& row : kCommandFields) {
        const bool requested = forms::requestPending(page->form, row.command);
        tick(page->calculator, row.command);
        if (requested && !forms::requestPending(page->form, row.command)) {
            setNotice(Session::Notice::After, row.calculation);
        }
    }
    page->chart.addSearch(page->calculator, page->form);
    logBoxes();
}

// The window's fields now: box texts, captions with their exact-value
// tooltips, and the buttons' colours.
EMSCRIPTEN_KEEPALIVE const char* roccalc_state() {
    const Form1& form = page->form;
    const ExactValues exact = exactValues(form, page->calculator);
    std::string& out = answer;
    out = "{";
    key(out, "texts");
    out += '{';
    for (const TextBoxField& row : kTextBoxFields) {
        jsonText(out, row.name, form.text(row.box));
    }
    out += '}';
    key(out, "captions");
    out += '{';
    for (const ResultLabelField& row : kResultLabelFields) {
        jsonText(out, row.name, form.caption(row.label));
    }
    out += '}';
    key(out, "tooltips");
    out += '{';
    for (const ResultLabelField& row : kResultLabelFields) {
        jsonText(out, row.name,
                 exactTooltip(exact[slot(row.label)], form.caption(row.label),
                              page->calculator.decimalSeparator(), page->language));
    }
    out += '}';
    // Each result's exact value in full, as "Copia valore esatto" copies it.
    key(out, "exact");
    out += '{';
    for (const ResultLabelField& row : kResultLabelFields) {
        const std::optional<double> value = showsResult(form, page->calculator, row.label)
                                                ? exactValueOf(exact, row.label)
                                                : std::nullopt;
        jsonText(out, row.name,
                 value ? shortestNumber(*value, page->calculator.decimalSeparator()) : "");
    }
    out += '}';
    key(out, "colours");
    out += '{';
    for (const CommandField& row : kCommandFields) {
        Colour colour = kGreen;
        for (const FlagButtonField& flagRow : kFlagButtonFields) {
            if (flagRow.command == row.command) {
                colour = form.backColor(flagRow.button);
            }
        }
        jsonText(out, row.name, cssColour(colour));
    }
    out += '}';
    jsonText(out, "notice", page->notice);
    out += '}';
    return out.c_str();
}

// The chart's commands, as the window's chart panel sends them: the view
// (0 ROC, 1 p(D) - S/N), the curve box's text for the view shown (answered
// with what was left out of it), "Cancella punti".
// Choosing a view answers with that view's own curve list, as typed.
// View 2 is the design's ("Progetto"), which has no curve box.
EMSCRIPTEN_KEEPALIVE const char* roccalc_chart_view(int view) {
    page->designShown = view == 2;
    if (page->designShown) {
        answer.clear();
        return answer.c_str();
    }
    page->chart.chooseView(view == 0 ? chart::ChartView::Roc : chart::ChartView::SignalToNoise);
    answer = page->chart.curvesText();
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* roccalc_chart_curves(const char* text, int length) {
    const chart::CurveList& list = page->chart.setCurves(
        std::string_view(text, static_cast<std::size_t>(std::max(length, 0))));
    std::string& out = answer;
    out = "{";
    // What the window says beside its box, word for word.
    key(out, "message");
    appendJsonString(
        out, layout::curvesLeftOut(list.rejected, list.repeated, list.leftOut, chart::kMostCurves,
                                   chart::kNamedEntries, page->language));
    for (const auto& [name, entries] : {std::pair{"rejected", &list.rejected},
                                        {"repeated", &list.repeated},
                                        {"leftOut", &list.leftOut}}) {
        key(out, name);
        out += '[';
        for (const std::string& entry : *entries) {
            if (out.back() != '[') {
                out += ',';
            }
            appendJsonString(out, entry);
        }
        out += ']';
    }
    out += '}';
    return out.c_str();
}

EMSCRIPTEN_KEEPALIVE void roccalc_chart_clear() {
    page->chart.clearPoints();
    page->log.clearedPoints();
}

// Every drawn point of the chart's curves and markers as CSV, as
// "Esporta dati…" and --curve-data write them.
EMSCRIPTEN_KEEPALIVE const char* roccalc_chart_csv() {
    answer = chart::curveDataCsv(chartShown());
    return answer.c_str();
}

// The chart of the session in the view chosen, as SVG, width x height
// pixels, its smallest text `leastText` pixels (0: the chart's own least).
EMSCRIPTEN_KEEPALIVE const char* roccalc_chart(int width, int height, int leastText) {
    page->drawn = chartShown();
    page->drawnLayout = chart::layoutChart(
        page->drawn, width, height, leastText > 0 ? leastText : chart::kLeastChartTextPixels);
    answer = chart::chartSvg(page->drawn, page->drawnLayout);
    return answer.c_str();
}

// The tooltip of the chart last drawn at pixel (x, y), as the window's
// chart tells it; empty outside its frame.
EMSCRIPTEN_KEEPALIVE const char* roccalc_chart_point(double x, double y) {
    answer = chart::pointText(page->drawn, page->drawnLayout, {x, y},
                              page->calculator.decimalSeparator(),
                              text::say(layout::kNoIndex, page->language));
    return answer.c_str();
}

// A design box's text as typed ("DesignPulses" and the chain's too), or
// the index of the model ("DesignModel") or of the CFAR ("DesignCfar").
EMSCRIPTEN_KEEPALIVE void roccalc_design_set(const char* box, const char* value, int length) {
    const std::string typed(value, static_cast<std::size_t>(std::max(length, 0)));
    const std::string_view name(box);
    if (name == forms::kDesignModelName) {
        page->design.modelIndex =
            std::clamp(std::atoi(typed.c_str()), 0, static_cast<int>(std::size(design::kModels)));
        return;
    }
    if (name == kChainCfarName) {
        page->chain.cfar = static_cast<forms::ChainCfarChoice>(std::clamp(
            std::atoi(typed.c_str()), 0, static_cast<int>(std::size(kChainCfarChoices)) - 1));
        return;
    }
    for (const forms::DesignFormBox& row : forms::kDesignFormBoxes) {
        if (row.name == name) {
            page->design.*row.text = typed;
        }
    }
    for (const ChainBox& row : kChainBoxes) {
        if (row.name == name) {
            page->chain.*row.text = typed;
        }
    }
}

// The design's answer as the window shows it: its lines (label, value as
// shown, every digit) or the words for why there is none, and the chain's
// boxes that take nothing now (the cells without a CFAR, the rank but for OS).
EMSCRIPTEN_KEEPALIVE const char* roccalc_design_state() {
    const forms::DesignFormAnswer shown = designAnswer();
    std::string& out = answer;
    out = "{";
    const forms::ChainCfarChoice cfar = page->chain.cfar;
    key(out, "idle");
    out += '[';
    if (cfar == forms::ChainCfarChoice::None) {
        appendJsonString(out, "DesignCfarCells");
        out += ',';
    }
    if (cfar != forms::ChainCfarChoice::OrderedStatistic) {
        appendJsonString(out, "DesignCfarRank");
    }
    out += ']';
    jsonText(out, "message",
             shown.bothGiven ? std::string(text::say(layout::kDesignEitherBox, page->language))
                             : shown.refusal);
    // Every model: a table (a row a model) instead of the lines.
    objects(out, "lines", shown.table.empty() ? shown.lines : std::vector<design::AnswerLine>{},
            [&](const design::AnswerLine& line) {
                jsonText(out, "label", line.label);
                jsonText(out, "shown", line.shown);
                jsonText(out, "exact", line.exact);
            });
    key(out, "table");
    out += '[';
    for (const std::vector<std::string>& row : shown.table) {
        out += out.back() == '[' ? "[" : ",[";
        for (const std::string& cell : row) {
            if (out.back() != '[') {
                out += ',';
            }
            appendJsonString(out, cell);
        }
        out += ']';
    }
    out += ']';
    jsonText(out, "tableText", forms::tableText(shown.table));
    out += '}';
    return out.c_str();
}

// The "Portata" tab's forms: each box (id, words' id, unit, text at the
// start, the choice that shows it), the sonar's choices, the radar's loss
// lines at the start.
EMSCRIPTEN_KEEPALIVE const char* roccalc_range_layout() {
    using text::TextId;
    std::string& out = answer;
    out = "{";
    rangeBoxes(out, "radar", kRadarBoxes, forms::RadarForm{});
    rangeBoxes(out, "sonar", kSonarBoxes, forms::SonarForm{});
    const std::initializer_list<RangeChoice> choices = {
        {kSonarMode,
         "",
         TextId::PageRangeMode,
         {TextId::PageRangePassive, TextId::PageRangeActive}},
        {kSonarSpreading,
         "SonarFrequency",
         TextId::PageRangeSpreading,
         {TextId::PageRangeSpherical, TextId::PageRangeCylindrical, TextId::PageRangePractical}},
        {kSonarAbsorption,
         "SonarTransitionRange",
         TextId::PageRangeAbsorptionModel,
         {TextId::PageRangeThorp, TextId::PageRangeFrancoisGarrison,
          TextId::PageRangeAbsorptionTyped}},
    };
    const forms::SonarForm start;
    const int chosen[] = {static_cast<int>(start.mode), static_cast<int>(start.spreading),
                          static_cast<int>(start.absorption)};
    int index = 0;
    objects(out, "choices", choices, [&](const RangeChoice& choice) {
        jsonText(out, "name", choice.name);
        jsonText(out, "after", choice.after);
        jsonText(out, "label", text::textKey(choice.label));
        key(out, "options");
        out += '[';
        for (const TextId option : choice.options) {
            if (out.back() != '[') {
                out += ',';
            }
            appendJsonString(out, text::textKey(option));
        }
        out += ']';
        number(out, "value", chosen[index++]);
    });
    out += '}';
    return out.c_str();
}

// Which form the tab answers: the sonar's (1) or the radar's (0).
EMSCRIPTEN_KEEPALIVE void roccalc_range_system(int sonar) {
    page->sonarShown = sonar != 0;
}

// A box of either form by its id, as typed, or a sonar's choice by its
// index. A typed S/N or DT is used from then on, wherever it came from.
EMSCRIPTEN_KEEPALIVE void roccalc_range_set(const char* box, const char* value, int length) {
    const std::string typed(value, static_cast<std::size_t>(std::max(length, 0)));
    const std::string_view name(box);
    for (const RadarBox& row : kRadarBoxes) {
        if (row.name == name) {
            page->radar.*row.text = typed;
            if (row.input == RangeInput::SnrDb) {
                page->radar.requiredFrom = forms::RequiredFrom::Typed;
            }
        }
    }
    for (const SonarBox& row : kSonarBoxes) {
        if (row.name == name) {
            page->sonar.*row.text = typed;
            if (row.input == RangeInput::DetectionThreshold) {
                page->sonar.dtFrom = forms::RequiredFrom::Typed;
            }
        }
    }
    const int index = std::clamp(std::atoi(typed.c_str()), 0, 2);
    if (name == kSonarMode) {
        page->sonar.mode =
            index == 1 ? forms::SonarModeChoice::Active : forms::SonarModeChoice::Passive;
    } else if (name == kSonarSpreading) {
        page->sonar.spreading = static_cast<range::Spreading>(index);
    } else if (name == kSonarAbsorption) {
        page->sonar.absorption = static_cast<range::AbsorptionModel>(index);
    }
}

// The radar's loss lines: one more (blank) at the end, one taken out, or a
// line's name (part 0) or dB (part 1) as typed.
EMSCRIPTEN_KEEPALIVE void roccalc_range_loss_add() {
    page->radar.losses.emplace_back();
}

EMSCRIPTEN_KEEPALIVE void roccalc_range_loss_remove(int index) {
    auto& losses = page->radar.losses;
    if (index >= 0 && index < static_cast<int>(losses.size())) {
        losses.erase(losses.begin() + index);
    }
}

EMSCRIPTEN_KEEPALIVE void roccalc_range_loss_set(int index, int part, const char* value,
                                                 int length) {
    auto& losses = page->radar.losses;
    if (index >= 0 && index < static_cast<int>(losses.size())) {
        (part == 0 ? losses[index].name : losses[index].db) =
            std::string(value, static_cast<std::size_t>(std::max(length, 0)));
    }
}

// "Dal Progetto": the shown form's S/N or DT from the design tab's question
// as it stands; the words for why not (every model chosen there), else "".
EMSCRIPTEN_KEEPALIVE const char* roccalc_range_from_design() {
    answer.clear();
    if (page->design.modelIndex >= static_cast<int>(std::size(design::kModels))) {
        answer = text::say(text::TextId::PageRangeDesignAll, page->language);
        return answer.c_str();
    }
    if (page->sonarShown) {
        page->sonar.design = designRequirement();
        page->sonar.dtFrom = forms::RequiredFrom::Design;
    } else {
        page->radar.design = designRequirement();
        page->radar.requiredFrom = forms::RequiredFrom::Design;
    }
    return answer.c_str();
}

// "DT dal calcolatore": the sonar's DT is section 3's S/N as its caption
// shows it, p(D) along the range by the calculator's law (the p(FA) of the
// search it used, its B·RC). JSON: the DT's text, or the words for why not
// (section 3 shows no S/N from a search).
EMSCRIPTEN_KEEPALIVE const char* roccalc_range_from_calculator() {
    const ReadInputs& used = page->calculator.inputs();
    const bool shown = showsResult(page->form, page->calculator, ResultLabel::SignalToNoise);
    std::string& out = answer;
    out = "{";
    if (!shown || !used.section3Searched || !used.signalToNoise) {
        jsonText(out, "refusal", text::say(text::TextId::PageRangeNoCalculator, page->language));
    } else {
        page->sonar.dt = shortestNumber(*used.signalToNoise);
        page->sonar.dtFrom = forms::RequiredFrom::Calculator;
        page->sonar.calculatorFalseAlarmPercent = used.section3Pfa;
        page->sonar.calculatorBandwidthTimesRc = used.bandwidth * used.rcTime;
        jsonText(out, "dt", page->sonar.dt);
    }
    out += '}';
    return out.c_str();
}

// The shown form's answer: its lines (label, value as shown, every digit),
// the refusal in words, and where the S/N or DT came from.
EMSCRIPTEN_KEEPALIVE const char* roccalc_range_state() {
    const forms::RangeFormAnswer shown = rangeAnswer();
    std::string& out = answer;
    out = "{";
    jsonText(out, "refusal", shown.refusal);
    jsonText(out, "note", requiredNote());
    // Whether p(D) is known along the range (a law gave the S/N or DT):
    // else its chart would be the level's again.
    const auto& points = shown.detectionChart.points;
    flag(out, "detection", !points.empty() && points.front().detectionPercent.has_value());
    objects(out, "lines", shown.lines, [&](const range::RangeLine& line) {
        jsonText(out, "key", range::outputRow(line.output).key);
        jsonText(out, "label", line.label);
        jsonText(out, "shown", line.shown);
        jsonText(out, "exact", line.exact);
    });
    out += '}';
    return out.c_str();
}

// One of the answer's charts (0: p(D), 1: S/N or SE against the range) as
// SVG, width x height pixels, its least text `leastText` pixels; empty
// where the form is refused.
EMSCRIPTEN_KEEPALIVE const char* roccalc_range_chart(int which, int width, int height,
                                                     int leastText) {
    const forms::RangeFormAnswer shown = rangeAnswer();
    answer.clear();
    if (shown.refusal.empty()) {
        const chart::ChartData data =
            chart::buildRangeChart(which == 0 ? shown.detectionChart : shown.levelChart);
        answer = chart::chartSvg(data, chart::layoutChart(data, width, height, leastText));
    }
    return answer.c_str();
}

// The catalogue's languages in its order (an index is a language): code,
// name as a chooser shows it, and whether it is written right to left.
EMSCRIPTEN_KEEPALIVE const char* roccalc_languages() {
    std::string& out = answer;
    out.clear();
    objects(out, "languages", text::languages(), [&](text::Language language) {
        jsonText(out, "code", text::languageCode(language));
        jsonText(out, "name", text::languageName(language));
        flag(out, "rtl", text::rightToLeft(language));
    });
    out = "{" + out + "}";
    return out.c_str();
}

// The first of a browser's language tags, one a line (an address's ?lang=,
// the choice kept, navigator.languages), that has a catalogue; else the
// source language.
EMSCRIPTEN_KEEPALIVE int roccalc_language_of_tags(const char* tags) {
    std::vector<std::string> list;
    const std::string_view all(tags);
    for (std::size_t at = 0; at <= all.size();) {
        const std::size_t end = std::min(all.find('\n', at), all.size());
        list.emplace_back(all.substr(at, end - at));
        at = end + 1;
    }
    return text::languageOfTags(list).index;
}

// The words of the core's answers from now on, and the notice shown said
// again in them.
EMSCRIPTEN_KEEPALIVE void roccalc_set_language(int index) {
    for (const text::Language language : text::languages()) {
        if (language.index == index) {
            page->language = language;
            page->chart.setLanguage(language);
        }
    }
    setNotice(page->noticeKind, page->noticeOf);
}

// "Salva sessione": the page's session as a `.roccalc` file's text, the
// tab `tab` shown.
EMSCRIPTEN_KEEPALIVE const char* roccalc_session_text(int tab) {
    answer = saved::sessionText(sessionOfPage(tab));
    return answer.c_str();
}

// "Rapporto": the report of the file "Salva sessione" would write (read
// back, so that it is the command line's report of that file byte for
// byte), dated `date` (the page's today, as yyyy-mm-dd), as one HTML page;
// a session too long to be opened again is refused in words instead.
EMSCRIPTEN_KEEPALIVE const char* roccalc_report(int tab, const char* date) {
    const saved::SessionRead read =
        saved::readSession(saved::sessionText(sessionOfPage(tab)), page->language);
    if (!read.session) {
        answer = read.refusal;  // words, never starting with the page's '<'
        return answer.c_str();
    }
    const saved::SavedSession& kept = *read.session;
    answer = report::htmlPage(
        report::reportDocument(kept, report::answerSession(kept, kept.language), date));
    return answer.c_str();
}

// A file of `bytes` too large to be read as a session: the words for why,
// else "" (the page asks before it reads the file).
EMSCRIPTEN_KEEPALIVE const char* roccalc_session_size_refusal(double bytes) {
    answer.clear();
    if (bytes > static_cast<double>(saved::kLargestFile)) {
        const auto size = static_cast<std::uint64_t>(std::min(bytes, 1e18));
        answer = text::say(
            text::TextId::SavedTooLarge, page->language,
            {{"size", std::to_string(size)}, {"most", std::to_string(saved::kLargestFile)}});
    }
    return answer.c_str();
}

// "Apri sessione": a file's text read as a session. Refused, the words for
// why and nothing changed; else a fresh calculator and chart with the
// forms as kept, and what the page plays and shows on them (the
// language's index, the tab, the chart's view and curve boxes, the
// calculator's actions, the forms' controls).
EMSCRIPTEN_KEEPALIVE const char* roccalc_session_open(const char* text, int length) {
    const saved::SessionRead read = saved::readSession(
        std::string_view(text, static_cast<std::size_t>(std::max(length, 0))), page->language);
    std::string& out = answer;
    out = "{";
    if (!read.session) {
        jsonText(out, "refusal", read.refusal);
        out += '}';
        return out.c_str();
    }
    const saved::SavedSession& kept = *read.session;
    const text::Language language = page->language;
    const std::string separator = page->calculator.decimalSeparator();
    page = std::make_unique<Session>(separator);
    page->language = language;  // until the page switches to the session's
    page->chart.setLanguage(language);
    page->design = kept.design;
    page->chain = kept.chain;
    page->radar = kept.radar;
    page->sonar = kept.sonar;
    page->sonarShown = kept.rangeShown == saved::RangeShown::Sonar;
    number(out, "language", kept.language.index);
    const int view = kept.view == chart::ChartView::Roc ? 0 : 1;
    number(out, "tab",
           kept.shown == saved::Shown::Design  ? kDesignTab
           : kept.shown == saved::Shown::Range ? kRangeTab
                                               : view);
    number(out, "view", view);
    jsonText(out, "rocCurves", kept.rocCurves);
    jsonText(out, "snrCurves", kept.snrCurves);
    flag(out, "sonar", page->sonarShown);
    sessionActions(out, kept.actions);
    sessionControls(out, kept);
    // In the session's language, which the page switches to.
    std::string notices;
    for (const saved::ReadNotice& notice : read.notices) {
        notices += (notices.empty() ? "" : " ") + saved::noticeWords(notice, kept.language);
    }
    jsonText(out, "notices", notices);
    out += '}';
    return out.c_str();
}

// Every text of the catalogue in the page's language, by its id.
EMSCRIPTEN_KEEPALIVE const char* roccalc_texts() {
    std::string& out = answer;
    out = "{";
    for (std::size_t i = 0; i < text::kTextCount; ++i) {
        const auto id = static_cast<text::TextId>(i);
        jsonText(out, text::textKey(id), text::say(id, page->language));
    }
    out += '}';
    return out.c_str();
}

}  // extern "C"
