/*
 * Turns catalogue texts into Qt strings and builds an answer line's copy menu. The plain form
 * hands the catalogue's UTF-8 view over with its explicit length, so it needs no terminating NUL.
 * The filled form takes the std::string that text::say returns with its placeholders filled.
 */
#include "window/catalogue_words.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include "layout/window_texts.h"

namespace roccalc::window {

QString words(text::TextId id, text::Language language) {
    const std::string_view said = text::say(id, language);
    return QString::fromUtf8(said.data(), static_cast<qsizetype>(said.size()));
}

QString words(text::TextId id, text::Language language, std::initializer_list<text::Fill> fills) {
    return QString::fromStdString(text::say(id, language, fills));
}

QMenu* copyMenu(const std::string& shown, const std::string& exact, text::Language language,
                QWidget* owner, QWidget* parent) {
    auto* menu = new QMenu(parent);
    const QString asShown = QString::fromStdString(shown);
    const QString allDigits = QString::fromStdString(exact);
    menu->setLayoutDirection(owner->layoutDirection());
    // Each lambda captures its own QString copy, so the menu does not depend on the caller's
    // strings. Because `owner` is the receiver, each connection ends when the owner is destroyed.
    menu->addAction(words(layout::kCopy, language), owner,
                    [asShown] { QGuiApplication::clipboard()->setText(asShown); });
    QAction* copyExact =
        menu->addAction(words(layout::kCopyExactValue, language), owner,
                        [allDigits] { QGuiApplication::clipboard()->setText(allDigits); });
    // An empty exact text leaves the action listed but greyed out.
    copyExact->setEnabled(!allDigits.isEmpty());
    return menu;
}

}  // namespace roccalc::window
