#pragma once

#include <QLocale>
#include <QString>

#include "detection/exact_theory.h"

namespace roccalc::window {

// The tooltip of a result label, in the window's Italian: the question the
// exact value answers, the value to 6 significant digits and its difference
// from the shown caption ("valore esatto per p(FA) 1 % e p(D) 90 %: 13.0169
// (differenza +0.0143)"), with the locale's separator. Empty for an empty
// caption or where there is no exact value.
QString exactTooltip(const ExactAnswer& exact, const QString& caption, const QLocale& locale);

}  // namespace roccalc::window
