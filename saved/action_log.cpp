/*
 * Records a calculator session as replay lines: typed only stores a box's current text, and
 * pressed first writes a "name=text" line for each box whose text differs from what the lines last
 * recorded, then the button's name. A word typed letter by letter thus becomes one line.
 */
#include "saved/action_log.h"

#include "saved/saved_session.h"

namespace roccalc::saved {

void ActionLog::typed(TextBox box, std::string text) {
    shown_[slot(box)] = std::move(text);
}

void ActionLog::flushTexts(std::vector<std::string>& into,
                           std::array<std::string, kTextBoxFields.size()>& logged) const {
    for (const TextBoxField& row : kTextBoxFields) {
        const std::size_t at = slot(row.box);
        if (shown_[at] != logged[at]) {
            into.push_back(std::string(row.name) + "=" + shown_[at]);
            logged[at] = shown_[at];
        }
    }
}

void ActionLog::pressed(Command command) {
    flushTexts(lines_, logged_);
    lines_.emplace_back(field(command).name);
}

void ActionLog::clearedPoints() {
    lines_.emplace_back(kClearPoints);
}

std::vector<std::string> ActionLog::actions() const {
    std::vector<std::string> all = lines_;
    // Works on copies, so reading the actions leaves the log unchanged.
    std::array<std::string, kTextBoxFields.size()> logged = logged_;
    flushTexts(all, logged);
    return all;
}

void ActionLog::clear() {
    lines_.clear();
    shown_ = {};
    logged_ = {};
}

}  // namespace roccalc::saved
