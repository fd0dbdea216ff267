/*
 * Loads a kept session into the range tab. setForms fills the radar boxes and loss lines, then the
 * sonar boxes and lists, and only after that picks the kind shown and answers. Each box's text is
 * put with its cursor at the start. Each list is set with its signals blocked, so no change signal
 * fires while the form is half set. The required S/N and DT sources and design requirements are
 * copied into the panel's fields, where the take actions read them.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "window/range_panel.h"

// Setting the range's forms from a kept session.
namespace roccalc::window {
namespace {

void put(QLineEdit* box, const std::string& typed) {
    box->setText(QString::fromStdString(typed));
    box->setCursorPosition(0);  // the leading digits in sight
}

void choose(QComboBox* list, int index) {
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(index);
}

}  // namespace

void RangePanel::setForms(const forms::RadarForm& radar, const forms::SonarForm& sonar,
                          bool sonarShown) {
    setRadar(radar);
    setSonar(sonar);
    // A refusal left by an earlier take action belongs to the old forms, so it is cleared before
    // the new answer is shown.
    actionRefused_.reset();
    (sonarShown ? sonarButton_ : radarButton_)->setChecked(true);
    showSonarRows();
    chooseKind();  // shows the page and answers
}

void RangePanel::setRadar(const forms::RadarForm& radar) {
    put(frequency_, radar.frequency);
    put(power_, radar.power);
    put(pulseWidth_, radar.pulseWidth);
    put(gain_, radar.gain);
    put(rxGain_, radar.rxGain);
    put(rcs_, radar.rcs);
    put(noiseTemperature_, radar.noiseTemperature);
    put(noiseFigure_, radar.noiseFigure);
    put(antennaTemperature_, radar.antennaTemperature);
    // The old lines go at once, as a removed line does; the session's follow.
    for (const LossRow& line : losses_) {
        // The row is hidden and taken out of the column now, because deleteLater only destroys it
        // once control returns to the event loop.
        line.row->hide();
        lossColumn_->removeWidget(line.row);
        // The row and its children lose their object names, so a lookup by name cannot reach a row
        // that is waiting to be deleted.
        for (QObject* part : line.row->findChildren<QObject*>()) {
            part->setObjectName(QString());
        }
        line.row->deleteLater();
    }
    // The list is emptied before the session's lines are added, so no old row stays listed.
    losses_.clear();
    for (const forms::LossLine& line : radar.losses) {
        addLoss(line);
    }
    radarFrom_ = radar.requiredFrom;
    put(snr_, radar.snrDb);
    radarDesign_ = radar.design;
    put(radarRange_, radar.range);
}

void RangePanel::setSonar(const forms::SonarForm& sonar) {
    // The enum's value is used directly as the list index, so each list's entries must stay in its
    // enum's order.
    choose(mode_, static_cast<int>(sonar.mode));
    put(sourceLevel_, sonar.sourceLevel);
    put(noiseLevel_, sonar.noiseLevel);
    put(directivity_, sonar.directivity);
    put(targetStrength_, sonar.targetStrength);
    put(reverberation_, sonar.reverberationLevel);
    put(sonarFrequency_, sonar.frequency);
    choose(spreading_, static_cast<int>(sonar.spreading));
    put(transition_, sonar.transitionRange);
    choose(absorption_, static_cast<int>(sonar.absorption));
    put(typedAbsorption_, sonar.typedAbsorption);
    put(temperature_, sonar.temperature);
    put(salinity_, sonar.salinity);
    put(depth_, sonar.depth);
    put(ph_, sonar.ph);
    sonarFrom_ = sonar.dtFrom;
    put(dt_, sonar.dt);
    sonarDesign_ = sonar.design;
    // The calculator's false-alarm and bandwidth figures come from the session, not from the
    // calculator as it stands now.
    calculatorFalseAlarmPercent_ = sonar.calculatorFalseAlarmPercent;
    calculatorBandwidthTimesRc_ = sonar.calculatorBandwidthTimesRc;
    put(sonarRange_, sonar.range);
}

}  // namespace roccalc::window
