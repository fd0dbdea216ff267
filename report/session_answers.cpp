/*
 * Works out once everything a saved session answers. The calculator part replays the saved actions
 * through a ReplaySession while a ChartPanelState follows along, and records which calculations
 * ran, the boxes they read, their captions, exact values, JSON and chart. answerSession then
 * answers the design form (through the chain form when a chain is asked for) and whichever range
 * form is shown, and builds their charts. It builds the range charts only when that form gave no
 * refusal.
 */
#include "report/session_answers.h"

#include <array>

#include "chart/design_chart.h"
#include "chart/range_chart.h"
#include "detection/exact_theory.h"
#include "forms/chain_form.h"
#include "forms/chart_panel_state.h"
#include "runs/replay_session.h"
#include "runs/session_view.h"

namespace roccalc::report {
namespace {

// The calculation's enum value, used as its index in the four-slot ran array.
std::size_t slot(Calculation calculation) {
    return static_cast<std::size_t>(calculation);
}

// The calculator's part: its actions played as the window plays them on
// opening the file, the chart panel keeping each search's point.
void replayCalculator(const saved::SavedSession& session, const std::string& separator,
                      SessionAnswers& answers) {
    runs::ReplaySession replay(separator);
    forms::ChartPanelState panel;
    panel.setLanguage(answers.language);
    // Each curve set is given while its own view is chosen, and the session's view is chosen last
    // so the panel opens on it.
    panel.chooseView(chart::ChartView::Roc);
    panel.setCurves(session.rocCurves);
    panel.chooseView(chart::ChartView::SignalToNoise);
    panel.setCurves(session.snrCurves);
    panel.chooseView(session.view);
    std::array<bool, 4> ran{};
    for (const std::string& action : session.actions) {
        // A clear-points action changes only the panel, never the replayed calculator or form.
        if (action == saved::kClearPoints) {
            panel.clearPoints();
            continue;
        }
        const runs::ReplaySession::Step step = replay.play(action);
        // Only a command line marks its calculation as run and adds a search point, so the panel
        // keeps one point for each search in the replay.
        if (step.line.kind == runs::ReplayLine::Kind::Command) {
            ran[slot(field(step.line.command).calculation)] = true;
            panel.addSearch(replay.calculator(), replay.form());
        }
    }
    // A calculation that ran shows its captions; its boxes as they stand.
    SessionTexts texts;
    // Only boxes of calculations that ran are kept, in window order. texts and calculatorInputs
    // therefore list the same boxes in the same order.
    for (const TextBox box : kTextBoxesInWindowOrder) {
        if (ran[slot(field(box).calculation)]) {
            texts[box] = replay.form().text(box);
            answers.calculatorInputs.push_back({box, replay.form().text(box)});
        }
    }
    const ExactValues exact = exactValues(replay.form(), replay.calculator());
    // Two caption sets are made from the same texts: plain, and with the exact values beside them.
    answers.captionLines = runs::captionLines(texts, replay.form(), nullptr, separator);
    answers.exactCaptionLines = runs::captionLines(texts, replay.form(), &exact, separator);
    for (const Calculation calculation : kCalculationsInWindowOrder) {
        for (const ResultLabelField& row : kResultLabelFields) {
            // Results are grouped by calculation in window order, and only calculations that texts
            // reports as running add their rows.
            if (row.calculation == calculation && texts.runs(calculation)) {
                answers.results.push_back({std::string(row.title), replay.form().caption(row.label),
                                           exactValueOf(exact, row.label)});
            }
        }
    }
    answers.calculatorJson = runs::sessionJson(replay.form(), replay.calculator());
    answers.calculatorChart = panel.build(replay.calculator(), replay.form());
}

}  // namespace

SessionAnswers answerSession(const saved::SavedSession& session, text::Language language,
                             const std::string& separator) {
    SessionAnswers answers;
    answers.language = language;
    replayCalculator(session, separator, answers);
    answers.chainAsked = forms::chainAsked(session.chain);
    answers.design = answers.chainAsked
                         ? forms::answerChainForm(session.design, session.chain, language)
                         : forms::answerDesignForm(session.design, language);
    answers.designChart = chart::buildDesignChart(answers.design.chart);
    answers.sonar = session.rangeShown == saved::RangeShown::Sonar;
    answers.range = answers.sonar ? forms::answerSonarForm(session.sonar, language)
                                  : forms::answerRadarForm(session.radar, language);
    if (answers.range.refusal.empty()) {
        answers.rangeDetectionChart = chart::buildRangeChart(answers.range.detectionChart);
        answers.rangeLevelChart = chart::buildRangeChart(answers.range.levelChart);
    }
    return answers;
}

}  // namespace roccalc::report
