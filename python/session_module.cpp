// A kept session for Python: the package hands the file's text to the
// core, which reads it as every door does and gives it back in its own
// form, or refuses it in words.
#include "python/session_module.h"

#include <string>

#include <pybind11/stl.h>

#include "saved/saved_session.h"
#include "text/catalogue.h"

namespace py = pybind11;

namespace roccalc::python {

void addSession(py::module_& m) {
    m.attr("session_largest_file") = saved::kLargestFile;
    m.attr("session_format_version") = saved::kFormatVersion;
    // The text as the core writes the session it reads in it (defaults
    // filled in, members in their order); ValueError with the refusal, in
    // English, for a damaged, foreign or newer file.
    // The notices come second: what the session answers for other than it
    // holds, which the package turns into warnings.
    m.def("session_normalized", [](const std::string& text) {
        const saved::SessionRead read = saved::readSession(text, text::english());
        if (!read.session) {
            throw py::value_error(read.refusal);
        }
        std::vector<std::string> notices;
        for (const saved::ReadNotice& notice : read.notices) {
            notices.push_back(saved::noticeWords(notice, text::english()));
        }
        return py::make_tuple(saved::sessionText(*read.session), notices);
    });
}

}  // namespace roccalc::python
