// The range engine for Python: the radar and sonar equations row by row,
// each row asked of the engine (answerRadar, answerSonar) so that it is
// checked as every door checks it and refused in the engine's words. The
// package (roccalc/range.py) broadcasts and names the arguments; here
// every array is 1-D float64 of one length, the GIL released.
#include "python/range_module.h"
#include "python/range_codes.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <variant>
#include <vector>

#include "design/design_fields.h"
#include "python/array_rows.h"
#include "python/parallel_rows.h"
#include "range/absorption.h"
#include "range/range_fields.h"
#include "range/range_query.h"
#include "range/sonar_equation.h"

namespace py = pybind11;

namespace roccalc::python {
namespace {

using range::RangeInput;
using range::RangeRefusal;

// Written over every output of a refused row, so a refused row reads NaN in each array as well as
// true in the refused array.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
// Used as forRows' threshold: below it one thread runs; at or above it the pieces are shared by
// min(cores, n / 2500 + 1) threads. For example, 12000 rows give at most 12000 / 2500 + 1 = 5
// threads.
constexpr std::size_t kSplitAbove = 5000;  // rows: below, one thread is quicker

// Null for an absent optional array; each row lambda tests the pointer to decide whether to set
// the matching field of its question.
const double* dataOf(const std::optional<Doubles>& array) {
    return array ? array->data() : nullptr;
}

// The registry's key of a refused input ("pulse-width", "pfa"), found from
// the label the refusal names; Python turns it into its argument's name.
std::string keyOf(text::TextId subject) {
    // The range registry is searched before the design registry, and the first row whose label
    // matches gives the key.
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
    // An empty key when neither registry has a row with this label.
    return {};
}

// The refused row of lowest index, whichever thread met it: the one a
// ValueError names.
class FirstRefusal {
  public:
    // Worker threads of forRows call this concurrently, hence the lock; keeping only a lower index
    // makes the answer the same whatever order the threads reach the rows.
    void offer(std::size_t row, const RangeRefusal& refusal) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (row < row_) {
            row_ = row;
            refusal_ = refusal;
        }
    }
    // Called after the GIL is taken back, since it builds Python objects; the words are always
    // English.
    py::object toPython() const {
        if (!refusal_) {
            return py::none();
        }
        return py::make_tuple(row_, keyOf(refusal_->subject),
                              range::refusalWords(*refusal_, text::english()));
    }

  private:
    std::mutex mutex_;
    // Starts above every real row index, so the first offer always wins; refusal_ stays empty
    // until some row is refused.
    std::size_t row_ = std::numeric_limits<std::size_t>::max();
    std::optional<RangeRefusal> refusal_;
};

// Runs `row(i, out)` over the rows without the GIL: it writes its Outs
// values, or returns the refusal (the row's values NaN). Returns the
// arrays, a bool array of the refused rows and the first refusal (None,
// or (row, key, words)).
template <std::size_t Outs, class Row>
py::tuple answerRows(std::size_t n, std::size_t splitAbove, Row row) {
    // The arrays are made while the GIL is held; the workers get only raw pointers, so they never
    // touch a Python object.
    std::array<Doubles, Outs> outs;
    std::array<double*, Outs> out{};
    for (std::size_t k = 0; k < Outs; ++k) {
        outs[k] = Doubles(static_cast<py::ssize_t>(n));
        out[k] = outs[k].mutable_data();
    }
    // One flag per row, set by the row loop for every index, so no element is left unwritten.
    py::array_t<bool> refused(static_cast<py::ssize_t>(n));
    bool* refusedData = refused.mutable_data();
    FirstRefusal first;
    {
        // Only the row loop runs without the GIL; the arrays before it and the tuple after it need
        // the GIL held.
        py::gil_scoped_release unlocked;
        // Each piece owns its indices [begin, end), so the output arrays need no lock; only
        // FirstRefusal is shared between threads.
        forRows(n, splitAbove, [&](std::size_t begin, std::size_t end) {
            // Scratch for one row's outputs, reset once per piece and rewritten by each answered
            // row.
            std::array<double, Outs> values{};
            for (std::size_t i = begin; i < end; ++i) {
                const std::optional<RangeRefusal> refusal = row(i, values);
                refusedData[i] = refusal.has_value();
                if (refusal) {
                    first.offer(i, *refusal);
                }
                for (std::size_t k = 0; k < Outs; ++k) {
                    // NaN replaces whatever the row may have written before refusing.
                    out[k][i] = refusal ? kNan : values[k];
                }
            }
        });
    }
    // The layout is the Outs arrays, then the refused flags, then the first refusal;
    // absorptionRows (Outs 2), for example, gives (dB/km, fitted, refused, first).
    py::tuple answer(Outs + 2);
    for (std::size_t k = 0; k < Outs; ++k) {
        answer[k] = outs[k];
    }
    answer[Outs] = refused;
    answer[Outs + 1] = first.toPython();
    return answer;
}

// As the engine refuses an input outside its domain, for the figures asked
// outside a whole question (the transmission loss, the absorption).
std::optional<RangeRefusal> outside(RangeInput input, double value) {
    // The bounds are inclusive, and the isfinite test refuses NaN and ±inf before any comparison
    // is made.
    const range::RangeInputRow& row = range::inputRow(input);
    if (std::isfinite(value) && value >= row.lowest && value <= row.highest) {
        return std::nullopt;
    }
    // Carries the input's label and both bounds as the engine words them, so keyOf and
    // refusalWords treat it like a refusal from answerRadar or answerSonar.
    return RangeRefusal{text::TextId::DesignRefusalRange, row.label,
                        range::boundText(input, row.lowest), range::boundText(input, row.highest)};
}

// The design engine's required S/N (or its refusal) per row, found once
// for each distinct (p(FA), p(D), N, model): a study's arrays repeat them,
// and a design costs a thousand rows of the equations.
class RequiredByDesign {
  public:
    using Required = std::variant<double, RangeRefusal>;

    // The model codes are checked with the GIL held and before any work is done, so one unknown
    // code fails the whole call rather than a single row.
    RequiredByDesign(const Doubles& pfa, const Doubles& pd, const Doubles& pulses,
                     const Doubles& model, const range::ChainStages& chain) {
        const std::size_t n = lengthOf({&pfa, &pd, &pulses, &model});
        const std::array<const double*, 4> in{pfa.data(), pd.data(), pulses.data(), model.data()};
        for (std::size_t i = 0; i < n; ++i) {
            if (!design::modelAt(in[3][i])) {
                throw py::value_error("model: a code as roccalc.design gives it");
            }
        }
        // The distinct designs in first-seen order; a design's position here is its slot.
        std::vector<std::array<double, 4>> keys;
        {
            py::gil_scoped_release unlocked;
            struct BitsHash {
                std::size_t operator()(const Bits& bits) const {
                    std::size_t h = 0;
                    for (const std::uint64_t b : bits) {
                        // Multiplies by a prime and XORs in each word's hash, so the same four
                        // values in another order hash differently.
                        h = h * 1000003U ^ std::hash<std::uint64_t>()(b);
                    }
                    return h;
                }
            };
            // By bits, so that NaN finds itself (and is refused once).
            std::unordered_map<Bits, std::size_t, BitsHash> slots;
            // Maps each row to its design's slot; rows with keys (a, b, a), for example, give keys
            // [a, b] and slot_ [0, 1, 0].
            slot_.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                const std::array<double, 4> key{in[0][i], in[1][i], in[2][i], in[3][i]};
                const Bits bits{
                    std::bit_cast<std::uint64_t>(key[0]), std::bit_cast<std::uint64_t>(key[1]),
                    std::bit_cast<std::uint64_t>(key[2]), std::bit_cast<std::uint64_t>(key[3])};
                // Adds the key with the next free slot only when it is new; for a repeat,
                // found->second is the slot given earlier.
                const auto [found, added] = slots.try_emplace(bits, keys.size());
                if (added) {
                    keys.push_back(key);
                }
                slot_[i] = found->second;
            }
            required_.resize(keys.size());
            // A threshold of 2 spreads even a few designs across threads, because each one is
            // costly; 3 designs allow up to 3 / 1 + 1 = 4 threads, capped by the cores, while a
            // single design runs in the calling thread.
            forRows(keys.size(), 2, [&](std::size_t begin, std::size_t end) {
                for (std::size_t k = begin; k < end; ++k) {
                    required_[k] = ask(keys[k], chain);
                }
            });
        }
    }

    // row must be below the length the constructor measured; no bounds check is made.
    const Required& at(std::size_t row) const { return required_[slot_[row]]; }

  private:
    using Bits = std::array<std::uint64_t, 4>;

    // Asked through a radar question with a radar inside every domain, so
    // that the refusal is the one the range engine words.
    static Required ask(const std::array<double, 4>& key, const range::ChainStages& chain) {
        // Of the answer, only requiredSnrDb is kept; the other radar figures are dropped.
        range::RadarQuestion question;
        question.radar.frequencyHz = 1e9;
        question.radar.peakPowerW = 1;
        question.radar.pulseWidthS = 1e-6;
        question.radar.rcsM2 = 1;
        question.radar.noiseTemperatureK = 290;
        question.design =
            range::RequiredFromDesign{key[0], key[1], key[2], *design::modelAt(key[3]), chain};
        const range::RadarResult result = range::answerRadar(question);
        // Returned unchanged, so a bad p(FA), p(D) or N is worded by the range engine itself.
        if (const auto* refusal = std::get_if<RangeRefusal>(&result)) {
            return *refusal;
        }
        return std::get<range::RadarAnswer>(result).requiredSnrDb;
    }

    std::vector<std::size_t> slot_;
    std::vector<Required> required_;
};

// p(FA), p(D), N and the model's code, for a required S/N. A row whose
// design is refused is still asked at a placeholder S/N, so that its other
// inputs are refused first, in the engine's order.
struct DesignArrays {
    Doubles pfa, pd, pulses, model;
    // Built once by stagesOf, before any row runs, so a bad chain is refused for the whole call.
    range::ChainStages chain;  // one for every row
};

enum class RadarFigure { SnrAtRange, DetectionRange, PowerForRange };

py::tuple radarRows(RadarFigure figure, const Doubles& frequency, const Doubles& power,
                    const Doubles& pulseWidth, const Doubles& gain, const Doubles& rxGain,
                    const Doubles& rcs, const std::optional<Doubles>& noiseTemperature,
                    const Doubles& noiseFigure, const Doubles& antennaTemperature,
                    const Doubles& loss, const std::optional<Doubles>& atRange,
                    const std::optional<Doubles>& snrDb,
                    const std::optional<DesignArrays>& wanted) {
    // An absent optional array is passed as null, and the design stands in through its pfa array
    // alone.
    const std::size_t n = lengthOf({&frequency, &power, &pulseWidth, &gain, &rxGain, &rcs,
                                    noiseTemperature ? &*noiseTemperature : nullptr, &noiseFigure,
                                    &antennaTemperature, &loss, atRange ? &*atRange : nullptr,
                                    snrDb ? &*snrDb : nullptr, wanted ? &wanted->pfa : nullptr});
    // SnrAtRange and PowerForRange need atRange; DetectionRange and PowerForRange need an S/N or a
    // design.
    if (figure != RadarFigure::DetectionRange && !atRange) {
        throw py::value_error("a range is needed");
    }
    if (figure != RadarFigure::SnrAtRange && !snrDb && !wanted) {
        throw py::value_error("an S/N or a design is needed");
    }
    std::optional<RequiredByDesign> required;
    if (wanted) {
        // Its result is dropped: it is called over frequency and all four design arrays, where the
        // first call saw only pfa.
        lengthOf({&frequency, &wanted->pfa, &wanted->pd, &wanted->pulses, &wanted->model});
        // Each distinct design is answered here, once, before the rows are asked.
        required.emplace(wanted->pfa, wanted->pd, wanted->pulses, wanted->model, wanted->chain);
    }
    const double* f = frequency.data();
    const double* p = power.data();
    const double* tau = pulseWidth.data();
    const double* gt = gain.data();
    const double* gr = rxGain.data();
    const double* sigma = rcs.data();
    const double* ts = dataOf(noiseTemperature);
    const double* nf = noiseFigure.data();
    const double* ta = antennaTemperature.data();
    const double* l = loss.data();
    const double* r = dataOf(atRange);
    const double* s = dataOf(snrDb);
    return answerRows<1>(
        n, kSplitAbove,
        [&](std::size_t i, std::array<double, 1>& out) -> std::optional<RangeRefusal> {
            // A fresh question for each row, so rows share only the read-only input arrays and the
            // required S/N table.
            range::RadarQuestion question;
            range::RadarSystem& radar = question.radar;
            radar.frequencyHz = f[i];
            radar.peakPowerW = p[i];
            radar.pulseWidthS = tau[i];
            radar.txGainDb = gt[i];
            radar.rxGainDb = gr[i];
            radar.rcsM2 = sigma[i];
            // When no noise temperature array is given, the RadarSystem's own default stays in
            // place.
            if (ts != nullptr) {
                radar.noiseTemperatureK = ts[i];
            }
            radar.noiseFigureDb = nf[i];
            radar.antennaTemperatureK = ta[i];
            // The loss goes in as a single unnamed entry of the losses list.
            radar.losses.push_back({"", l[i]});
            if (r != nullptr) {
                question.atRangeM = r[i];
            }
            const RangeRefusal* designRefusal = nullptr;
            // An explicit S/N wins over a design when both are given; with neither, snrDb is left
            // unset, which suits SnrAtRange alone.
            if (s != nullptr) {
                question.snrDb = s[i];
            } else if (required) {
                const RequiredByDesign::Required& found = required->at(i);
                designRefusal = std::get_if<RangeRefusal>(&found);
                // A refused design still leaves the row asked at 0 dB, so that any other input's
                // refusal is found first.
                question.snrDb = designRefusal ? 0.0 : std::get<double>(found);
            }
            const range::RadarResult result = range::answerRadar(question);
            // The engine's refusal is returned before the design's, matching the order in which
            // the engine checks its inputs.
            if (const auto* refusal = std::get_if<RangeRefusal>(&result)) {
                return *refusal;
            }
            if (designRefusal != nullptr) {
                return *designRefusal;
            }
            const auto& answer = std::get<range::RadarAnswer>(result);
            // The figure picks the single field copied out; the checks at the top ensure the
            // inputs it needs were given.
            switch (figure) {
                case RadarFigure::SnrAtRange:
                    out[0] = *answer.snrAtRangeDb;
                    break;
                case RadarFigure::DetectionRange:
                    out[0] = answer.rangeM;
                    break;
                case RadarFigure::PowerForRange:
                    out[0] = *answer.powerForRangeW;
                    break;
            }
            return std::nullopt;
        });
}

enum class SonarFigure { SnrAtRange, SnrAtLoss, DetectionRange, FigureOfMerit };

py::tuple sonarRows(SonarFigure figure, int modeCode, int spreadingCode, const Doubles& sourceLevel,
                    const Doubles& noiseLevel, const Doubles& directivity,
                    const Doubles& targetStrength, const Doubles& reverberationLevel,
                    const Doubles& transitionRange, const Doubles& absorption,
                    const std::optional<Doubles>& dtDb, const std::optional<DesignArrays>& wanted,
                    const std::optional<Doubles>& atRange, const std::optional<Doubles>& lossDb) {
    // Both codes are turned into enums before any array is read; an unknown code raises
    // ValueError.
    const range::SonarMode mode = sonarModeAt(modeCode);
    const range::Spreading spreading = spreadingAt(spreadingCode);
    const std::size_t n = lengthOf({&sourceLevel, &noiseLevel, &directivity, &targetStrength,
                                    &reverberationLevel, &transitionRange, &absorption,
                                    dtDb ? &*dtDb : nullptr, wanted ? &wanted->pfa : nullptr,
                                    atRange ? &*atRange : nullptr, lossDb ? &*lossDb : nullptr});
    // A range is needed for SnrAtRange and a transmission loss for SnrAtLoss; DetectionRange and
    // FigureOfMerit need a DT or a design.
    if ((figure == SonarFigure::SnrAtRange && !atRange) ||
        (figure == SonarFigure::SnrAtLoss && !lossDb)) {
        throw py::value_error("a range or a transmission loss is needed");
    }
    if ((figure == SonarFigure::DetectionRange || figure == SonarFigure::FigureOfMerit) && !dtDb &&
        !wanted) {
        throw py::value_error("a DT or a design is needed");
    }
    std::optional<RequiredByDesign> required;
    if (wanted) {
        // As in radarRows, the result is dropped; sourceLevel is measured beside the four design
        // arrays.
        lengthOf({&sourceLevel, &wanted->pfa, &wanted->pd, &wanted->pulses, &wanted->model});
        required.emplace(wanted->pfa, wanted->pd, wanted->pulses, wanted->model, wanted->chain);
    }
    const double* sl = sourceLevel.data();
    const double* nl = noiseLevel.data();
    const double* di = directivity.data();
    const double* ts = targetStrength.data();
    const double* rl = reverberationLevel.data();
    const double* r0 = transitionRange.data();
    const double* alpha = absorption.data();
    const double* dt = dataOf(dtDb);
    const double* r = dataOf(atRange);
    const double* tl = dataOf(lossDb);
    // One pass for passive sonar and two for either active mode, used only by SnrAtLoss; an active
    // sonar with a 40 dB loss, for example, has 80 dB taken off.
    const double passes = mode == range::SonarMode::Passive ? 1 : 2;
    // The root search of the detection range costs a hundred plain rows.
    const std::size_t split =
        figure == SonarFigure::DetectionRange ? kSplitAbove / 50 : kSplitAbove;
    return answerRows<1>(
        n, split, [&](std::size_t i, std::array<double, 1>& out) -> std::optional<RangeRefusal> {
            range::SonarQuestion question;
            range::Sonar& sonar = question.sonar;
            sonar.mode = mode;
            sonar.sourceLevelDb = sl[i];
            sonar.noiseLevelDb = nl[i];
            sonar.directivityDb = di[i];
            sonar.targetStrengthDb = ts[i];
            sonar.reverberationLevelDb = rl[i];
            sonar.path.spreading = spreading;
            sonar.path.transitionRangeM = r0[i];
            // The transition range counts only for practical spreading; for other spreadings r0 is
            // still copied but not marked as given.
            question.transitionGiven = spreading == range::Spreading::Practical;
            // The absorption is always the typed figure from the array, in dB/km; no sea model is
            // asked.
            question.absorption = range::AbsorptionModel::Typed;
            question.typedAbsorptionDbPerKm = alpha[i];
            if (r != nullptr) {
                question.atRangeM = r[i];
            }
            const RangeRefusal* designRefusal = nullptr;
            if (dt != nullptr) {
                question.dtDb = dt[i];
            } else if (required) {
                // The same placeholder-then-refuse order as in radarRows, with DT in place of S/N.
                const RequiredByDesign::Required& found = required->at(i);
                designRefusal = std::get_if<RangeRefusal>(&found);
                question.dtDb = designRefusal ? 0.0 : std::get<double>(found);
            } else {
                question.dtDb = 0;  // an S/N asked: DT plays no part
            }
            const range::SonarResult result = range::answerSonar(question);
            if (const auto* refusal = std::get_if<RangeRefusal>(&result)) {
                return *refusal;
            }
            if (designRefusal != nullptr) {
                return *designRefusal;
            }
            const auto& answer = std::get<range::SonarAnswer>(result);
            switch (figure) {
                case SonarFigure::SnrAtRange:
                    out[0] = *answer.snrAtRangeDb;
                    break;
                case SonarFigure::SnrAtLoss: {
                    // The S/N at 1 m on a lossless spherical path (TL 0 exactly),
                    // less the loss given, once or both ways.
                    range::Sonar lossless = answer.sonar;
                    lossless.path = range::Transmission{};
                    // The example value: if the S/N at 1 m is 80 dB and tl is 30 dB for an active
                    // sonar, the row gives 80 − 2 × 30 = 20 dB.
                    out[0] = range::sonarSnrDb(lossless, 1) - passes * tl[i];
                    break;
                }
                case SonarFigure::DetectionRange: {
                    const range::SonarRange& found = answer.detection;
                    // A search that finds no range gives NaN without refusing the row; a detection
                    // beyond the farthest range searched gives +inf.
                    out[0] = !found.rangeM          ? kNan
                             : found.beyondFarthest ? std::numeric_limits<double>::infinity()
                                                    : *found.rangeM;
                    break;
                }
                case SonarFigure::FigureOfMerit:
                    out[0] = answer.figureOfMeritDb;
                    break;
            }
            return std::nullopt;
        });
}

py::tuple transmissionLossRows(int spreadingCode, const Doubles& transitionRange,
                               const Doubles& absorption, const Doubles& rangeM) {
    // Each row is cheap, so the threshold is four times kSplitAbove, 20000 rows.
    const range::Spreading spreading = spreadingAt(spreadingCode);
    const std::size_t n = lengthOf({&transitionRange, &absorption, &rangeM});
    const double* r0 = transitionRange.data();
    const double* alpha = absorption.data();
    const double* r = rangeM.data();
    return answerRows<1>(
        n, kSplitAbove * 4,
        [&](std::size_t i, std::array<double, 1>& out) -> std::optional<RangeRefusal> {
            // In the engine's order: the path, then the range.
            if (spreading == range::Spreading::Practical) {
                // The transition range is checked only for practical spreading; for other
                // spreadings its value is passed on to transmissionLossDb unchecked.
                if (auto refusal = outside(RangeInput::TransitionRange, r0[i])) {
                    return refusal;
                }
            }
            if (auto refusal = outside(RangeInput::AbsorptionTyped, alpha[i])) {
                return refusal;
            }
            if (auto refusal = outside(RangeInput::Range, r[i])) {
                return refusal;
            }
            // The same three values checked above are passed as the path and the range.
            out[0] = range::transmissionLossDb({spreading, r0[i], alpha[i]}, r[i]);
            return std::nullopt;
        });
}

// dB/km and, as 1 or 0, whether the inputs lie where the formula was fitted.
py::tuple absorptionRows(bool francoisGarrison, const Doubles& frequency,
                         const Doubles& temperature, const Doubles& salinity, const Doubles& depth,
                         const Doubles& ph) {
    const std::size_t n = lengthOf({&frequency, &temperature, &salinity, &depth, &ph});
    const double* f = frequency.data();
    const std::array<const double*, 4> sea{temperature.data(), salinity.data(), depth.data(),
                                           ph.data()};
    constexpr std::array<RangeInput, 4> seaInputs{RangeInput::Temperature, RangeInput::Salinity,
                                                  RangeInput::Depth, RangeInput::Ph};
    // Two outputs per row: the dB/km figure and the fitted flag.
    return answerRows<2>(
        n, kSplitAbove,
        [&](std::size_t i, std::array<double, 2>& out) -> std::optional<RangeRefusal> {
            if (auto refusal = outside(RangeInput::Frequency, f[i])) {
                return refusal;
            }
            range::Absorption found;
            // Francois–Garrison checks the sea inputs in the order temperature, salinity, depth,
            // pH and refuses at the first one outside its bounds; Thorp reads only the frequency,
            // leaving the sea arrays unread.
            if (francoisGarrison) {
                for (std::size_t k = 0; k < seaInputs.size(); ++k) {
                    if (auto refusal = outside(seaInputs[k], sea[k][i])) {
                        return refusal;
                    }
                }
                found = range::francoisGarrisonAbsorption(
                    f[i], {sea[0][i], sea[1][i], sea[2][i], sea[3][i]});
            } else {
                found = range::thorpAbsorption(f[i]);
            }
            out[0] = found.dbPerKm;
            // Stored as 1.0 or 0.0 in a float64 array, so it shares answerRows' layout.
            out[1] = found.fitted ? 1 : 0;
            return std::nullopt;
        });
}

// The chain's stages as the package checked them: CFAR kind (-1 none, then
// ca, go, so, os), cells, rank (0: three quarters), M, N, scans. Checked
// again here, as the engine takes only stages inside their domain.
range::ChainStages stagesOf(const std::optional<std::array<int, 6>>& chain) {
    if (!chain) {
        return {};
    }
    // The tuple order is kind, cells, rank, M (confirm), N (dwells), scans, as the package sends
    // it.
    const auto [kind, cells, rank, confirm, dwells, scans] = *chain;
    // Kinds 1 and 2 (greatest-of and smallest-of) split the cells into two halves, so they need an
    // even count.
    const bool halves = kind == 1 || kind == 2;
    // For example, kind 1 with 15 cells is refused for an odd count, and M = 4 with N = 3 is
    // refused because M exceeds N.
    if (kind < -1 || kind > 3 || cells < 1 || cells > 1024 || (halves && cells % 2 != 0) ||
        rank < 0 || rank > cells || dwells < 1 || dwells > 100 || confirm < 1 || confirm > dwells ||
        scans < 1 || scans > 1000) {
        throw py::value_error("the chain's stages lie outside their domain");
    }
    // With kind −1 the CFAR stage stays empty, and only M, N and scans are set.
    range::ChainStages stages{std::nullopt, confirm, dwells, scans};
    if (kind >= 0) {
        static constexpr chain::CfarKind kKinds[] = {
            chain::CfarKind::CellAveraging, chain::CfarKind::GreatestOf,
            chain::CfarKind::SmallestOf, chain::CfarKind::OrderedStatistic};
        // kKinds is indexed by kind 0 to 3; rank 0 becomes the ceiling of three quarters of the
        // cells, so 16 cells give 51 / 4 = 12 and 10 cells give 33 / 4 = 8.
        stages.cfar = chain::Cfar{kKinds[kind], cells, rank == 0 ? (3 * cells + 3) / 4 : rank};
    }
    return stages;
}

using Design = std::optional<
    std::tuple<Doubles, Doubles, Doubles, Doubles, std::optional<std::array<int, 6>>>>;

std::optional<DesignArrays> designOf(const Design& design) {
    if (!design) {
        return std::nullopt;
    }
    const auto& [pfa, pd, pulses, model, chain] = *design;
    // stagesOf may throw here, before any array length is measured or any row is asked.
    return DesignArrays{pfa, pd, pulses, model, stagesOf(chain)};
}

}  // namespace

void addRange(py::module_& m) {
    // Maps each range input's key to (lowest, highest, unit, English label); the design inputs are
    // not included.
    m.def("range_inputs", [] {
        py::dict inputs;
        for (const range::RangeInputRow& row : range::rangeInputs()) {
            inputs[py::str(std::string(row.key))] =
                py::make_tuple(row.lowest, row.highest, std::string(row.unit),
                               std::string(text::say(row.label, text::english())));
        }
        return inputs;
    });
    m.def("range_radar", [](const std::string& figure, const Doubles& frequency,
                            const Doubles& power, const Doubles& pulseWidth, const Doubles& gain,
                            const Doubles& rxGain, const Doubles& rcs,
                            const std::optional<Doubles>& noiseTemperature,
                            const Doubles& noiseFigure, const Doubles& antennaTemperature,
                            const Doubles& loss, const std::optional<Doubles>& atRange,
                            const std::optional<Doubles>& snrDb, const Design& design) {
        // The throw sits in the last branch of the conditional, so an unknown figure raises
        // ValueError before any array is read.
        const RadarFigure which = figure == "snr"     ? RadarFigure::SnrAtRange
                                  : figure == "range" ? RadarFigure::DetectionRange
                                  : figure == "power"
                                      ? RadarFigure::PowerForRange
                                      : throw py::value_error("figure: snr, range or power");
        return radarRows(which, frequency, power, pulseWidth, gain, rxGain, rcs, noiseTemperature,
                         noiseFigure, antennaTemperature, loss, atRange, snrDb, designOf(design));
    });
    m.def("range_sonar",
          [](const std::string& figure, int mode, int spreading, const Doubles& sourceLevel,
             const Doubles& noiseLevel, const Doubles& directivity, const Doubles& targetStrength,
             const Doubles& reverberationLevel, const Doubles& transitionRange,
             const Doubles& absorption, const std::optional<Doubles>& dtDb, const Design& design,
             const std::optional<Doubles>& atRange, const std::optional<Doubles>& lossDb) {
              // The same mapping as range_radar, with "snr_tl" and "fom" as extra figures.
              const SonarFigure which =
                  figure == "snr"      ? SonarFigure::SnrAtRange
                  : figure == "snr_tl" ? SonarFigure::SnrAtLoss
                  : figure == "range"  ? SonarFigure::DetectionRange
                  : figure == "fom"    ? SonarFigure::FigureOfMerit
                                       : throw py::value_error("figure: snr, snr_tl, range or fom");
              return sonarRows(which, mode, spreading, sourceLevel, noiseLevel, directivity,
                               targetStrength, reverberationLevel, transitionRange, absorption,
                               dtDb, designOf(design), atRange, lossDb);
          });
    // Exposed directly; the spreading code is checked inside the function, where it raises
    // ValueError.
    m.def("range_transmission_loss", &transmissionLossRows);
    // The bool picks Francois–Garrison (true) or Thorp (false).
    m.def("range_absorption", &absorptionRows);
}

}  // namespace roccalc::python
