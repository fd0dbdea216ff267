// The charts for Python: each request is built as the command line builds
// it for --plot (a calculator session, a design, a range answer) and drawn
// by the chart library's own SVG writer, or painted as PNG by the command
// line's own chart module, so a notebook's chart is the command line's file
// byte for byte. The package (roccalc/chart.py) reads
// and checks the arguments; a refusal comes back as (key, words), for
// Python to name the argument.
#include "python/chart_module.h"
#include "python/range_codes.h"

#include <dlfcn.h>
#include <pybind11/stl.h>

#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "chart/chart_data.h"
#include "chart/chart_layout.h"
#include "chart/design_chart.h"
#include "chart/plot_abi_data.h"
#include "chart/plot_loader.h"
#include "chart/range_chart.h"
#include "chart/svg_writer.h"
#include "design/design_query.h"
#include "design/model.h"
#include "detection/calculator.h"
#include "detection/form1_fields.h"
#include "detection/memory_form1.h"
#include "detection/session.h"
#include "range/range_curve.h"
#include "range/range_query.h"
#include "runs/refusals.h"
#include "text/catalogue.h"

namespace py = pybind11;

namespace roccalc::python {
namespace {

using Numbers = std::map<std::string, double>;
// None, or the refused input's key and the engine's words.
using Refusal = std::optional<std::pair<std::string, std::string>>;

text::Language languageOf(const std::string& code) {
    const std::optional<text::Language> language = text::languageOfTag(code);
    if (!language) {
        throw py::value_error("lang: not a language code: " + code);
    }
    return *language;
}

std::optional<double> numberAt(const Numbers& numbers, const std::string& key) {
    const auto found = numbers.find(key);
    return found == numbers.end() ? std::nullopt : std::optional<double>(found->second);
}

// A needed input the package always gives.
double neededAt(const Numbers& numbers, const std::string& key) {
    const std::optional<double> value = numberAt(numbers, key);
    if (!value) {
        throw py::value_error(key + ": needed");
    }
    return *value;
}

design::Model modelOfCode(double code) {
    const std::optional<design::Model> model = design::modelAt(code);
    if (!model) {
        throw py::value_error("model: a code as roccalc.design gives it");
    }
    return *model;
}

// The design a range question takes its S/N or DT from: (p(FA) %, p(D) %,
// N, model code), as --pfa --pd --pulses --model give it.
std::optional<range::RequiredFromDesign> requiredOf(
    const std::optional<std::tuple<double, double, double, double>>& design) {
    if (!design) {
        return std::nullopt;
    }
    const auto& [pfa, pd, pulses, model] = *design;
    return range::RequiredFromDesign{pfa, pd, pulses, modelOfCode(model)};
}

// The registry's key of a refused range input ("pulse-width", "pfa").
std::string rangeKeyOf(text::TextId subject) {
    for (const range::RangeInputRow& row : range::rangeInputs()) {
        if (row.label == subject) {
            return std::string(row.key);
        }
    }
    for (const design::DesignInputRow& row : design::designInputs()) {
        if (row.label == subject) {
            return std::string(row.key);
        }
    }
    return {};
}

Refusal refusalOf(const range::RangeRefusal& refusal) {
    return std::pair{rangeKeyOf(refusal.subject), range::refusalWords(refusal, text::english())};
}

// The calculator's chart of a session (roccalc-cli's flags with --plot):
// the boxes given by key ("pfa", "pd", "d", "band", "rc") as their texts.
// Returns the chart and what each refused calculation said, its box named
// by its key.
std::pair<chart::ChartData, std::vector<std::string>> sessionChart(
    bool signalToNoise, const std::vector<double>& curves,
    const std::map<std::string, std::string>& texts, const std::string& language) {
    chart::ChartOptions options;
    options.view = signalToNoise ? chart::ChartView::SignalToNoise : chart::ChartView::Roc;
    options.curves = curves;
    options.language = languageOf(language);
    SessionTexts session;
    for (const TextBox box : kTextBoxesInWindowOrder) {
        const auto found = texts.find(std::string(field(box).key));
        if (found != texts.end()) {
            session[box] = found->second;
        }
    }
    MemoryForm1 form;
    Calculator calculator(form, ".");
    std::vector<std::string> said;
    auto where = [](TextBox box) { return std::string(field(box).key); };
    runSession(session, form, calculator, [&](Calculation calculation) {
        // In English, as every refusal the package raises.
        for (std::string& line :
             runs::explainCalculation(calculation, session, calculator, where, text::english())) {
            said.push_back(std::move(line));
        }
    });
    return {chart::buildChart(calculator, form, options), std::move(said)};
}

// A design's p(D) – S/N chart (roccalc-cli design --plot): each model at
// its N, or one model at each N of `curves`; the answer as its point.
std::pair<std::optional<chart::ChartData>, Refusal> designChart(
    double pfa, std::optional<double> pd, std::optional<double> snrDb, double pulses,
    const std::vector<double>& modelCodes, const std::vector<int>& curves,
    const std::string& language) {
    chart::DesignChartRequest request;
    request.language = languageOf(language);
    request.falseAlarmPercent = pfa;
    design::DesignRequest asked{pfa, pd, snrDb, pulses, design::Model::Swerling0};
    for (const double code : modelCodes) {
        asked.model = modelOfCode(code);
        request.models.push_back(asked.model);
        const design::DesignResult result = design::answerDesign(asked);
        if (const auto* refusal = std::get_if<design::DesignRefusal>(&result)) {
            return {std::nullopt, std::pair{std::string(design::inputRow(refusal->input).key),
                                            design::refusalWords(*refusal, text::english())}};
        }
        const auto& answer = std::get<design::DesignAnswer>(result);
        if (modelCodes.size() == 1 && answer.snrDb && answer.detectionPercent) {
            request.operatingPoint =
                chart::Point{*answer.snrDb, chart::probitOf(*answer.detectionPercent)};
            request.operatingDetectionPercent = answer.detectionPercent;
            request.operatingModel = answer.model;
            request.operatingPulses = answer.pulses;
        }
    }
    request.pulses = curves.empty() ? std::vector<int>{static_cast<int>(pulses)} : curves;
    return {chart::buildDesignChart(request), std::nullopt};
}

chart::ChartData rangeChart(bool level, bool sonar, std::vector<range::RangePoint> points,
                            std::optional<double> detectionRangeM, double requiredDb,
                            const std::string& language) {
    chart::RangeChartRequest request;
    request.kind =
        level ? chart::RangeChartRequest::Kind::Level : chart::RangeChartRequest::Kind::Detection;
    request.points = std::move(points);
    request.detectionRangeM = detectionRangeM;
    request.sonar = sonar;
    request.requiredSnrDb = requiredDb;
    request.language = languageOf(language);
    return chart::buildRangeChart(request);
}

// A radar's chart against the range (roccalc-cli range radar --plot); the
// inputs by the command line's keys ("pulse-width"), a loss per line.
std::pair<std::optional<chart::ChartData>, Refusal> radarChart(
    bool level, const Numbers& numbers, const std::vector<double>& losses,
    const std::optional<std::tuple<double, double, double, double>>& design,
    const std::string& language) {
    range::RadarQuestion question;
    range::RadarSystem& radar = question.radar;
    radar.frequencyHz = neededAt(numbers, "frequency");
    radar.peakPowerW = neededAt(numbers, "power");
    radar.pulseWidthS = neededAt(numbers, "pulse-width");
    radar.txGainDb = neededAt(numbers, "gain");
    radar.rxGainDb = numberAt(numbers, "rx-gain").value_or(radar.txGainDb);
    radar.rcsM2 = neededAt(numbers, "rcs");
    radar.noiseTemperatureK = numberAt(numbers, "noise-temp");
    radar.noiseFigureDb = numberAt(numbers, "noise-figure").value_or(0);
    radar.antennaTemperatureK =
        numberAt(numbers, "antenna-temp").value_or(range::kReferenceTemperature);
    for (const double db : losses) {
        radar.losses.push_back({"", db});
    }
    question.snrDb = numberAt(numbers, "snr-db");
    question.design = requiredOf(design);
    question.atRangeM = numberAt(numbers, "range");
    const range::RadarResult result = range::answerRadar(question);
    if (const auto* refusal = std::get_if<range::RangeRefusal>(&result)) {
        return {std::nullopt, refusalOf(*refusal)};
    }
    const auto& answer = std::get<range::RadarAnswer>(result);
    return {rangeChart(level, false, range::radarCurve(answer), answer.rangeM, answer.requiredSnrDb,
                       language),
            std::nullopt};
}

// A sonar's chart against the range (roccalc-cli range sonar --plot), its
// absorption typed in dB/km.
std::pair<std::optional<chart::ChartData>, Refusal> sonarChart(
    bool level, int mode, int spreading, const Numbers& numbers,
    const std::optional<std::tuple<double, double, double, double>>& design,
    const std::string& language) {
    range::SonarQuestion question;
    range::Sonar& sonar = question.sonar;
    sonar.mode = sonarModeAt(mode);
    sonar.sourceLevelDb = neededAt(numbers, "source-level");
    sonar.noiseLevelDb = numberAt(numbers, "noise-level").value_or(0);
    sonar.directivityDb = numberAt(numbers, "directivity").value_or(0);
    sonar.targetStrengthDb = numberAt(numbers, "target-strength").value_or(0);
    sonar.reverberationLevelDb = numberAt(numbers, "reverberation-level").value_or(0);
    question.frequencyHz = neededAt(numbers, "frequency");
    sonar.path.spreading = spreadingAt(spreading);
    if (sonar.path.spreading == range::Spreading::Practical) {
        sonar.path.transitionRangeM = neededAt(numbers, "transition-range");
    }
    question.absorption = range::AbsorptionModel::Typed;
    question.typedAbsorptionDbPerKm = numberAt(numbers, "absorption").value_or(0);
    question.dtDb = numberAt(numbers, "dt");
    question.design = requiredOf(design);
    question.atRangeM = numberAt(numbers, "range");
    const range::SonarResult result = range::answerSonar(question);
    if (const auto* refusal = std::get_if<range::RangeRefusal>(&result)) {
        return {std::nullopt, refusalOf(*refusal)};
    }
    const auto& answer = std::get<range::SonarAnswer>(result);
    return {rangeChart(level, true, range::sonarCurve(answer), answer.detection.rangeM,
                       answer.sonar.detectionThresholdDb, language),
            std::nullopt};
}

[[noreturn]] void raiseOsError(const std::string& words) {
    PyErr_SetString(PyExc_OSError, words.c_str());
    throw py::error_already_set();
}

#ifdef ROCCALC_PYTHON_BUILT_PLOT_MODULE
// A path with its links resolved; empty when it does not exist.
std::string realPath(const char* path) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path, nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

// The folder this module was loaded from, links resolved.
std::string ownFolder() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<const void*>(&ownFolder), &info) == 0 ||
        info.dli_fname == nullptr) {
        return {};
    }
    std::string real = realPath(info.dli_fname);
    const std::size_t slash = real.rfind('/');
    return slash == std::string::npos ? std::string() : real.substr(0, slash);
}
#endif

// The chart module's place, found from this package's own: the built
// module when the package is the build tree's, else where CMake installs
// it beside the installed package. Never the working directory, never a
// path from the environment. Empty when this build has no chart module.
std::string plotModulePath() {
#ifdef ROCCALC_PYTHON_BUILT_PLOT_MODULE
    const std::string own = ownFolder();
    if (own.empty()) {
        raiseOsError("the chart module cannot be found: where roccalc is installed is unknown");
    }
    if (own == realPath(ROCCALC_PYTHON_BUILT_PACKAGE)) {
        return ROCCALC_PYTHON_BUILT_PLOT_MODULE;
    }
    const std::string installed = ROCCALC_PYTHON_INSTALLED_PLOT_MODULE;
    return installed.starts_with('/') ? installed : own + '/' + installed;
#else
    return {};
#endif
}

// The chart module with its Gui application, made once; a module that
// cannot be used is looked for again on the next call.
const RoccalcPlotModule& plotModule() {
    static const RoccalcPlotModule* module = nullptr;
    if (module == nullptr) {
        const std::string path = plotModulePath();
        if (path.empty()) {
            raiseOsError("the chart module that paints PNG was not built with roccalc");
        }
        std::string problem;
        const RoccalcPlotModule* found = chart::openPlotModule(path, problem);
        if (found == nullptr) {
            raiseOsError("the chart module that paints PNG cannot be used: " + problem);
        }
        // The application lives as long as the process, as Qt's painting
        // needs; its arguments must too. The module sets the offscreen
        // platform in the environment: put back as it was, so that programs
        // this process starts later keep the user's.
        static int argc = 1;
        static char name[] = "roccalc";
        static char* argv[] = {name, nullptr};
        const char* before = std::getenv("QT_QPA_PLATFORM");
        const std::optional<std::string> kept =
            before != nullptr ? std::optional<std::string>(before) : std::nullopt;
        found->makeApplication(&argc, argv);
        if (kept) {
            ::setenv("QT_QPA_PLATFORM", kept->c_str(), 1);
        } else {
            ::unsetenv("QT_QPA_PLATFORM");
        }
        module = found;
    }
    return *module;
}

int appendBytes(void* context, const char* bytes, std::size_t size) {
    // No exception may cross the module's C interface: out of memory is a refusal.
    try {
        static_cast<std::string*>(context)->append(bytes, size);
        return 1;
    } catch (...) {
        return 0;
    }
}

// The chart as PNG, painted by the chart module as for roccalc-cli --plot
// x.png; OSError with the module's reason when it cannot be.
py::bytes chartPng(const chart::ChartData& data, int width, int height) {
    const RoccalcPlotModule& module = plotModule();
    const chart::PlotAbiChart view(data);
    std::string bytes;
    std::array<char, 512> reason{};
    if (module.render(&view.get(), ROCCALC_PLOT_PNG, width, height, appendBytes, &bytes,
                      reason.data(), reason.size()) != 0) {
        raiseOsError("the chart module painted no PNG: " +
                     std::string(reason[0] != '\0' ? reason.data() : "it gave no reason"));
    }
    return py::bytes(bytes);
}

}  // namespace

void addChart(py::module_& m) {
    py::class_<chart::ChartData>(m, "ChartData")
        .def_property_readonly("title", [](const chart::ChartData& data) { return data.title; });
    // The language a chart speaks: the code given, or the locale's (else
    // Italian), as the command line's --lang.
    m.def("chart_language", [](const std::optional<std::string>& code) {
        const text::Language language = code ? languageOf(*code) : text::languageOfEnvironment();
        return std::string(text::languageCode(language));
    });
    m.def("chart_languages", [] {
        std::vector<std::string> codes;
        for (const text::Language language : text::languages()) {
            codes.emplace_back(text::languageCode(language));
        }
        return codes;
    });
    m.def("chart_svg", [](const chart::ChartData& data, int width, int height) {
        return py::bytes(chart::chartSvg(data, chart::layoutChart(data, width, height)));
    });
    m.def("chart_png", &chartPng);
    m.def("chart_module_path", &plotModulePath);
    m.def("chart_session", &sessionChart);
    m.def("chart_design", &designChart);
    m.def("chart_radar", &radarChart);
    m.def("chart_sonar", &sonarChart);
}

}  // namespace roccalc::python
