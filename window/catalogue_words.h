#pragma once

#include <QString>
#include <initializer_list>
#include <string>

#include "text/catalogue.h"

class QMenu;
class QWidget;

namespace roccalc::window {

// A catalogue text as Qt shows it, placeholders filled where given.
QString words(text::TextId id, text::Language language);
QString words(text::TextId id, text::Language language, std::initializer_list<text::Fill> fills);

// An answer line's menu: "Copia" the value as shown, "Copia valore esatto"
// every digit (off where there is none); its actions live as long as
// `owner`, and it reads in the owner's direction.
QMenu* copyMenu(const std::string& shown, const std::string& exact, text::Language language,
                QWidget* owner, QWidget* parent);

}  // namespace roccalc::window
