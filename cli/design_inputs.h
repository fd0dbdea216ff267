#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "design/design_query.h"
#include "text/catalogue.h"

namespace roccalc::cli {

// A number of `design` from a flag or a cell: none where the text is absent
// or blank; a problem in words (named `name`, in `language`) where it does
// not read.
std::optional<std::string> readDesignNumber(const std::optional<std::string>& text,
                                            std::string_view name, std::optional<double>& into,
                                            text::Language language);

// The request from texts (flags or a row); the problem in words, or none.
std::optional<std::string> readRequest(const std::optional<std::string>& pfa,
                                       const std::optional<std::string>& pd,
                                       const std::optional<std::string>& snrDb,
                                       const std::optional<std::string>& pulses,
                                       design::DesignRequest& request, text::Language language);

// Every digit of a value, the shortest text that reads back to it.
std::string shortest(double value);

}  // namespace roccalc::cli
