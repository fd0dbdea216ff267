#pragma once

#include <QLocale>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "detection/calculator.h"
#include "detection/form1.h"
#include "saved/action_log.h"
#include "saved/saved_session.h"
#include "text/catalogue.h"

class QLabel;
class QLineEdit;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QMenu;
class QPagedPaintDevice;
class QSplitter;
class QTimer;

namespace roccalc::window {

class ColourButton;
class ChartPanel;
class SubmarinePicture;

// The calculator's window: the Form1 model on Qt Widgets. It lays out the
// controls, forwards clicks and timer ticks to the Calculator, filters the
// keystrokes of four boxes and shows the captions; it computes nothing.
// Its own words (chart panel, notices, tooltips, menus) are in the language
// the user chose in the chart panel (remembered), else the locale's; the
// form's captions stay as the form has them in every language.
class Form1Window : public QWidget, public Form1 {
    Q_OBJECT

  public:
    explicit Form1Window(const QLocale& locale = QLocale::system(), QWidget* parent = nullptr);

    std::string text(TextBox box) const override;
    void setText(TextBox box, std::string_view text) override;
    std::string caption(ResultLabel label) const override;
    void setCaption(ResultLabel label, std::string_view caption) override;
    Colour backColor(FlagButton button) const override;
    void setBackColor(FlagButton button, Colour colour) override;

    const Calculator& calculator() const { return *calculator_; }

    // What Timer1 (for Command2) and Timer2 (for Command4) call on each tick.
    void timerTick(Command command);

    // A result label's context menu: copy its caption or its exact value.
    QMenu* resultMenu(ResultLabel label);

    // The chart panel alone in the window, or back beside the form.
    void toggleChartInFront();

    text::Language language() const { return language_; }
    // Every word of the window's own again in `language`, at once.
    void setLanguage(text::Language language);

    // The session as it stands: the calculator's actions, the chart's
    // choices, the design and range forms, the language and the tab.
    saved::SavedSession session() const;
    // The session written to `path`, or read from it and replayed from a
    // fresh form as a user would: every box typed, every button pressed
    // through the form's own handlers. Empty on success, else the refusal
    // (nothing on screen changed). Done, the path is the last session.
    QString saveSession(const QString& path);
    QString openSession(const QString& path);
    // At start, when the user chose so: the last session opened again, a
    // refusal shown in a message box.
    void reopenLastSession();
    // The session's report written to `path` (a PDF where it ends in
    // ".pdf", else HTML) or drawn on a printer's pages; empty on success,
    // else the reason.
    QString saveReport(const QString& path) const;
    QString printReportOn(QPagedPaintDevice& device) const;
    // The size, place and tab of the last run; false when none is known.
    bool restorePlace();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void createChart();
    void placeChart();
    void rememberSplit() const;
    // The user's choice: shown and remembered for the next run.
    void chooseLanguage(text::Language language);
    void retranslate();
    void createShapes(qreal dpi);
    void createLabels(qreal dpi);
    void createInputs(qreal dpi);
    void createButtons(qreal dpi);
    void createPicture(qreal dpi);
    void createTimers();
    void setTabOrder();
    void fitResultLabel(ResultLabel label);
    // After every click and tick: what is shown beside the captions.
    void showBesideCaptions();
    // The notice line after `ran` has run, and again in a new language.
    void showNotice(Calculation ran);
    void showNoticeAgain();
    // Enter in a box: its section's button.
    void pressSectionOf(TextBox box);
    ColourButton* button(Command command) const { return buttons_[slot(command)]; }
    // Sessions: the file dialogs, a fresh form, and the replay.
    void createSessionKeys();
    void askSave();
    void askOpen();
    void showRefusal(const QString& title, const QString& refusal);
    void askReport(bool pdf);
    void askPrint();
    void startFresh();
    void applySession(const saved::SavedSession& session);
    void replay(const std::string& action);
    // A drag or drop of one session file, on the window or a box: taken.
    bool takeSessionDrag(QEvent* event);

    QLocale locale_;
    text::Language language_;
    // Made again, in place, when a session is opened.
    std::optional<Calculator> calculator_;
    saved::ActionLog log_;
    std::array<QLineEdit*, kTextBoxCount> texts_{};
    std::array<QLabel*, kResultLabelCount> results_{};
    std::array<QRect, kResultLabelCount> resultPlaces_{};
    std::array<bool, kResultLabelCount> resultAutoSize_{};

    std::array<ColourButton*, kCommandFields.size()> buttons_{};
    SubmarinePicture* picture_ = nullptr;
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;
    QWidget* canvas_ = nullptr;
    QSplitter* split_ = nullptr;
    ChartPanel* chart_ = nullptr;
    QSize formExtent_;        // the form's controls and a margin
    bool userSplit_ = false;  // moved by the user (or remembered): kept as it is
    QList<int> besideFront_;  // the split before the chart came to the front
    CurveState chartState_;
    std::vector<std::string> chartCaptions_;
    // What the notice line says: after a calculation, or of a dropped comma.
    std::optional<Calculation> noticeRan_;
    bool commaNotice_ = false;
};

}  // namespace roccalc::window
