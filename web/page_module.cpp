// The page's core: one window session in WebAssembly. The page's script
// only puts what these functions return on the page and forwards events;
// every text, place, rule and number comes from here.
#include <emscripten/emscripten.h>

#include <algorithm>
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
#include "chart/svg_writer.h"
#include "design/model.h"
#include "detection/calculator.h"
#include "detection/exact_theory.h"
#include "detection/memory_form1.h"
#include "detection/session.h"
#include "forms/calculator_notice.h"
#include "forms/chart_panel_state.h"
#include "forms/design_form.h"
#include "layout/exact_tooltip.h"
#include "layout/form_layout.h"
#include "layout/submarine_drawing.h"
#include "layout/window_texts.h"
#include "runs/json_text.h"
#include "text/box_text.h"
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
    bool designShown = false;      // the chart shows the design, not the session
    std::string notice;            // the notice line, as the window's
    // The chart last drawn, as drawn: what the pointer is over.
    chart::ChartData drawn;
    chart::ChartLayout drawnLayout;
};

std::unique_ptr<Session> page;  // the page's one session
std::string answer;             // what the last call returned, alive until the next

// The chart of the view shown: the design's or the session's.
chart::ChartData chartShown() {
    if (page->designShown) {
        return chart::buildDesignChart(
            forms::answerDesignForm(page->design, design::Language::Italian).chart);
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

void text(std::string& out, std::string_view name, std::string_view value) {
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

template <typename Field>
const Field* byName(const auto& table, std::string_view name) {
    for (const Field& row : table) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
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
        text(out, "name", label.name);
        text(out, "text", label.text);
        place(out, label.place);
        number(out, "points", label.points);
        flag(out, "bold", label.bold);
        flag(out, "autoSize", label.autoSize);
        if (label.textColour) {
            text(out, "colour", cssColour(*label.textColour));
        }
    });
    objects(out, "results", resultLabelPlaces(), [&](const ResultLabelPlace& result) {
        text(out, "name", field(result.label).name);
        place(out, result.place);
        flag(out, "autoSize", result.autoSize);
    });
    objects(out, "boxes", textBoxPlaces(), [&](const TextBoxPlace& box) {
        text(out, "name", field(box.box).name);
        place(out, box.place);
        text(out, "accessibleName", accessibleName(box));
        flag(out, "filtered", box.filtered);
    });
    objects(out, "buttons", buttonPlaces(), [&](const ButtonPlace& button) {
        text(out, "name", field(button.command).name);
        text(out, "caption", button.caption);
        place(out, button.place);
    });
    objects(out, "shapes", shapePlaces(), [&](const ShapePlace& shape) {
        text(out, "name", shape.name);
        place(out, shape.place);
        flag(out, "rounded", shape.rounded);
    });
    key(out, "picture");
    out += '{';
    text(out, "name", "Picture1");
    place(out, kPicturePlace);
    text(out, "accessibleName", kSubmarineName);
    text(out, "svg", submarineSvg());
    out += '}';
    number(out, "resultPoints", kResultPoints);
    number(out, "buttonPoints", kButtonPoints);
    number(out, "boxPoints", kTextBoxPoints);
    number(out, "boxCapacity", static_cast<double>(kBoxCapacity));
    text(out, "frameColour", cssColour(kDarkGrey));
    number(out, "twipsPerPixel", kTwipsPerPixel);
    number(out, "frameWidth", kFrameWidth);
    number(out, "cornerRadius", kCornerRadius);
    number(out, "chartGap", kChartGap);
    number(out, "leastChartWidth", kLeastChartWidth);
    number(out, "chartTop", shapePlaces().front().place.top);
    text(out, "title", "Form1");
    // The chart panel's words, the window's own.
    key(out, "chartTexts");
    out += '{';
    text(out, "rocView", layout::kChartRocView);
    text(out, "signalToNoiseView", layout::kChartSignalToNoiseView);
    text(out, "curvesOfIndex", layout::kCurvesOfIndex);
    text(out, "curvesOfFalseAlarm", layout::kCurvesOfFalseAlarm);
    text(out, "curvesBox", layout::kCurvesBoxName);
    text(out, "clearPoints", layout::kClearPoints);
    text(out, "copyImage", layout::kCopyImage);
    text(out, "saveImage", layout::kSaveImage);
    text(out, "exportData", layout::kExportData);
    text(out, "menu", layout::kChartMenu);
    text(out, "designView", layout::kChartDesignView);
    out += '}';
    // The design form's boxes: names, words, what they hold at the start.
    const forms::DesignForm start;
    const design::DesignInputRow& pulses = design::inputRow(design::DesignInput::Pulses);
    key(out, "design");
    out += '{';
    objects(out, "boxes", forms::kDesignFormBoxes, [&](const forms::DesignFormBox& box) {
        text(out, "name", box.name);
        text(out, "label", box.label);
        text(out, "value", start.*box.text);
        if (box.text == &forms::DesignForm::pulses) {  // a whole number in a range
            number(out, "least", pulses.lowest);
            number(out, "most", pulses.highest);
        }
    });
    text(out, "modelName", forms::kDesignModelName);
    text(out, "modelLabel", layout::kDesignModel);
    key(out, "models");
    out += '[';
    for (const design::Model model : design::kModels) {
        if (out.back() != '[') {
            out += ',';
        }
        appendJsonString(out, design::modelTitle(model));
    }
    out += ',';
    appendJsonString(out, layout::kDesignAllModels);
    out += ']';
    number(out, "model", start.modelIndex);
    text(out, "hint", layout::kDesignHint);
    out += '}';
    key(out, "resultTexts");
    out += '{';
    text(out, "copy", layout::kCopy);
    text(out, "copyExact", layout::kCopyExactValue);
    text(out, "copyTable", layout::kCopyTable);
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
            page->notice = forms::droppedCommaNotice();
        }
        i += length;
    }
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void roccalc_set_text(const char* box, const char* value, int length) {
    if (const TextBoxField* row = byName<TextBoxField>(kTextBoxFields, box)) {
        page->form.setText(row->box,
                           std::string_view(value, static_cast<std::size_t>(std::max(length, 0))));
    }
}

// A button's click; a flag button's only turns it red.
EMSCRIPTEN_KEEPALIVE void roccalc_click(const char* command) {
    if (const CommandField* row = byName<CommandField>(kCommandFields, command)) {
        click(page->calculator, row->command);
        page->chart.addSearch(page->calculator, page->form);
        if (!forms::requestPending(page->form, row->command)) {
            page->notice = forms::noticeAfter(row->calculation, page->calculator);
        }
    }
}

// The ticks of both timers: each runs its calculation when its button is red.
EMSCRIPTEN_KEEPALIVE void roccalc_tick() {
    for (const CommandField& row : kCommandFields) {
        const bool requested = forms::requestPending(page->form, row.command);
        tick(page->calculator, row.command);
        if (requested && !forms::requestPending(page->form, row.command)) {
            page->notice = forms::noticeAfter(row.calculation, page->calculator);
        }
    }
    page->chart.addSearch(page->calculator, page->form);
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
        text(out, row.name, form.text(row.box));
    }
    out += '}';
    key(out, "captions");
    out += '{';
    for (const ResultLabelField& row : kResultLabelFields) {
        text(out, row.name, form.caption(row.label));
    }
    out += '}';
    key(out, "tooltips");
    out += '{';
    for (const ResultLabelField& row : kResultLabelFields) {
        text(out, row.name,
             exactTooltip(exact[slot(row.label)], form.caption(row.label),
                          page->calculator.decimalSeparator()));
    }
    out += '}';
    // Each result's exact value in full, as "Copia valore esatto" copies it.
    key(out, "exact");
    out += '{';
    for (const ResultLabelField& row : kResultLabelFields) {
        const std::optional<double> value = showsResult(form, page->calculator, row.label)
                                                ? exactValueOf(exact, row.label)
                                                : std::nullopt;
        text(out, row.name,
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
        text(out, row.name, cssColour(colour));
    }
    out += '}';
    text(out, "notice", page->notice);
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
    appendJsonString(out, layout::curvesLeftOut(list.rejected, list.repeated, list.leftOut,
                                                chart::kMostCurves, chart::kNamedEntries));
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
                              page->calculator.decimalSeparator(), layout::kNoIndex);
    return answer.c_str();
}

// A design box's text as typed ("DesignPulses" too), or the model's index
// ("DesignModel").
EMSCRIPTEN_KEEPALIVE void roccalc_design_set(const char* box, const char* value, int length) {
    const std::string typed(value, static_cast<std::size_t>(std::max(length, 0)));
    const std::string_view name(box);
    if (name == forms::kDesignModelName) {
        page->design.modelIndex =
            std::clamp(std::atoi(typed.c_str()), 0, static_cast<int>(std::size(design::kModels)));
        return;
    }
    for (const forms::DesignFormBox& row : forms::kDesignFormBoxes) {
        if (row.name == name) {
            page->design.*row.text = typed;
        }
    }
}

// The design's answer as the window shows it: its lines (label, value as
// shown, every digit) or the words for why there is none.
EMSCRIPTEN_KEEPALIVE const char* roccalc_design_state() {
    const forms::DesignFormAnswer shown =
        forms::answerDesignForm(page->design, design::Language::Italian);
    std::string& out = answer;
    out = "{";
    text(out, "message", shown.bothGiven ? std::string(layout::kDesignEitherBox) : shown.refusal);
    // Every model: a table (a row a model) instead of the lines.
    objects(out, "lines", shown.table.empty() ? shown.lines : std::vector<design::AnswerLine>{},
            [&](const design::AnswerLine& line) {
                text(out, "label", line.label);
                text(out, "shown", line.shown);
                text(out, "exact", line.exact);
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
    text(out, "tableText", forms::tableText(shown.table));
    out += '}';
    return out.c_str();
}

}  // extern "C"
