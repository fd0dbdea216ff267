#pragma once

#include <QLocale>
#include <QWidget>
#include <array>
#include <string>

#include "chart/chart_data.h"
#include "detection/calculator.h"
#include "forms/chart_panel_state.h"
#include "text/catalogue.h"

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QTabBar;
class QToolButton;

namespace roccalc::window {

class RocChartView;
class DesignPanel;
class RangePanel;

// The chart beside the calculator: two views in tabs ("Curve ROC" and
// "p(D) – S/N"), the curves the user chose in a box under it, the operating
// points of the session's searches kept on it, and a context menu to copy,
// save and export it; a third tab, "Progetto" (Alt+P), holds the design
// engine's form and its chart; a fourth, "Portata" (Alt+R), the range of
// a radar or a sonar and its charts. A list beside the tabs chooses the
// window's language.
class ChartPanel : public QWidget {
    Q_OBJECT

  public:
    ChartPanel(const QLocale& locale, text::Language language, QWidget* parent);

    // Every word of the panel, its chart and the design tab again in
    // `language`, laid out in its direction.
    void setLanguage(text::Language language);
    text::Language language() const { return language_; }

    // Shows the session's chart in the chosen view; a new search's point is
    // kept (up to 20, the oldest dropped first).
    void showSession(const Calculator& calculator, const Form1& form);

    RocChartView* view() const { return view_; }
    // The "Progetto" tab: the design engine's form beside its chart.
    bool designShown() const { return designShown_; }
    DesignPanel* design() const { return design_; }
    // The "Portata" tab: the range's form beside its chart.
    bool rangeShown() const { return rangeShown_; }
    RangePanel* range() const { return range_; }
    std::size_t keptPoints() const { return session_.keptPoints(); }

    // The notice line above the chart: why the last calculation gave no
    // result, or that a result belongs to an earlier input; empty hides it.
    void setNotice(const QString& notice);
    QString notice() const;

    // The chart's context menu, built for where it opens.
    QMenu* contextMenu();
    void clearPoints();

    // The tab shown (0 and 1 the calculator's views, 2 the design, 3 the
    // range), and another shown as a click on it would.
    int shownTab() const;
    void showTab(int tab);
    chart::ChartView chartView() const { return session_.view(); }
    // The curve box's text of each view, as typed; set both at once.
    const std::string& curvesText(chart::ChartView view) const {
        return curveTexts_[view == chart::ChartView::Roc ? 0 : 1];
    }
    void setCurvesTexts(const std::string& roc, const std::string& signalToNoise);
    // The chart as the file's ending says (.svg or .png) at the view's size,
    // or the curves' CSV, each file replaced only when complete. Empty on
    // success, else the reason.
    QString saveImage(const QString& path) const;
    QString exportData(const QString& path) const;

  signals:
    // The user asks for the chart alone in the window, or back.
    void frontRequested();
    // The user chose a language in the panel's list.
    void languageChosen(text::Language language);
    // The menu's session actions; "Cancella punti" done.
    void saveSessionRequested();
    void openSessionRequested();
    void pointsCleared();
    // The menu's report of the session: an HTML or PDF file, or printed.
    void reportHtmlRequested();
    void reportPdfRequested();
    void printRequested();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void rebuild();
    void retranslate();
    void nameFront();
    void chooseView(int tab);
    void readCurves();
    void addSessionActions(QMenu* menu);
    // What of the panel is shown: the view's parts, or in a strip (the
    // panel lower than kLeastShownHeight) its tabs and buttons alone.
    void showParts();
    static constexpr int kLeastShownHeight = 140;

    QTabBar* tabs_ = nullptr;
    QToolButton* menuButton_ = nullptr;
    QToolButton* front_ = nullptr;
    QComboBox* languages_ = nullptr;
    RocChartView* view_ = nullptr;
    QLabel* curvesName_ = nullptr;
    QLineEdit* curves_ = nullptr;
    QLabel* rejected_ = nullptr;
    QLabel* note_ = nullptr;    // a search that ran out, in words
    QLabel* notice_ = nullptr;  // the calculator's notice line
    DesignPanel* design_ = nullptr;
    QScrollArea* designArea_ = nullptr;
    RangePanel* range_ = nullptr;
    QBoxLayout* middle_ = nullptr;
    bool designShown_ = false;
    bool rangeShown_ = false;
    bool compact_ = false;
    forms::ChartPanelState session_;
    std::array<std::string, 2> curveTexts_;  // the curve box's text of each view
    const Calculator* calculator_ = nullptr;
    const Form1* form_ = nullptr;
    text::Language language_;
};

}  // namespace roccalc::window
