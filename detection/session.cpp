/*
 * Drives a Calculator as the window would. For each calculation in window order whose boxes all
 * have a text, the texts go into the form, the matching command is pressed, and then the optional
 * callback hears of it. A press is a click, followed by one timer tick only for the index search
 * and set index commands.
 */
#include "detection/session.h"

namespace roccalc {

void click(Calculator& calculator, Command command) {
    switch (command) {
        case Command::ComputeThreshold:
            calculator.Command1_Click();
            break;
        case Command::SearchIndex:
            calculator.Command2_Click();
            break;
        case Command::ComputeSignalToNoise:
            calculator.Command3_Click();
            break;
        case Command::ComputeSetIndex:
            calculator.Command4_Click();
            break;
    }
}

void tick(Calculator& calculator, Command command) {
    if (command == Command::SearchIndex) {
        calculator.Timer1_Timer();
    } else if (command == Command::ComputeSetIndex) {
        calculator.Timer2_Timer();
    }
}

void press(Calculator& calculator, Command command) {
    click(calculator, command);
    tick(calculator, command);
}

bool SessionTexts::runs(Calculation calculation) const {
    // Any stays false when no box belongs to the calculation, so a calculation without boxes never
    // runs; a single missing text also stops it.
    bool any = false;
    for (const TextBoxField& row : kTextBoxFields) {
        if (row.calculation == calculation) {
            if (!texts_[slot(row.box)]) {
                return false;
            }
            any = true;
        }
    }
    return any;
}

void runSession(const SessionTexts& texts, Form1& form, Calculator& calculator,
                const std::function<void(Calculation)>& ran) {
    for (const Calculation calculation : kCalculationsInWindowOrder) {
        if (!texts.runs(calculation)) {
            continue;
        }
        for (const TextBoxField& row : kTextBoxFields) {
            if (row.calculation == calculation) {
                // The dereference holds because runs checked every one of these texts.
                form.setText(row.box, *texts[row.box]);
            }
        }
        press(calculator, commandOf(calculation));
        if (ran) {
            ran(calculation);
        }
    }
}

}  // namespace roccalc
