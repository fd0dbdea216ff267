#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "detection/calculator.h"
#include "text/catalogue.h"

namespace roccalc {

// Why a calculation that has just run gave no result of its input, in the
// catalogue's words ("oltre 49.5 %: rifiutato, la casella è svuotata; ..."),
// to follow the name of what was refused: the window's box, the command
// line's input. Numbers to 6 significant digits with `separator` for the
// point. None when it showed the result of its input.
std::optional<std::string> outcomeWords(Calculation calculation, const Calculator& calculator,
                                        text::Language language, std::string_view separator);

}  // namespace roccalc
