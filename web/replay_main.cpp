// roccalc-replay.js: the command line's replay, compiled to WebAssembly with
// the page's core, so that every replay test also runs against the browser
// build. "node roccalc-replay.js --replay FILE|- [--separator C]".
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/diagnostics.h"
#include "cli/exit_status.h"
#include "cli/modes.h"
#include "cli/output.h"
#include "text/quoted.h"

namespace {

using namespace roccalc::cli;

constexpr std::string_view kUsage = "usage: roccalc-replay.js --replay FILE|- [--separator C]";

// ASCII punctuation alone: without Unicode's tables this door cannot tell
// which other characters leave a result readable.
bool plainSeparator(std::string_view text) {
    return text.size() == 1 &&
           std::string_view(".,'!\"#%&*/:;?@\\").find(text[0]) != std::string_view::npos;
}

}  // namespace

int main(int argc, char* argv[]) {
    Options options;
    options.mode = Options::Mode::Replay;
    options.separator = ".";
    bool haveInput = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if ((argument == "--replay" || argument == "--separator") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (argument == "--replay") {
                options.path = value;
                haveInput = true;
            } else if (plainSeparator(value)) {
                options.separator = value;
                options.separatorGiven = true;
            } else {
                printDiagnostic("--separator " + roccalc::quoted(value) +
                                " is not one ASCII punctuation mark this door takes");
                return kExitUsage;
            }
        } else {
            printDiagnostic("unexpected argument " + roccalc::quoted(argument));
            std::fprintf(stderr, "%.*s\n", static_cast<int>(kUsage.size()), kUsage.data());
            return kExitUsage;
        }
    }
    if (!haveInput) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(kUsage.size()), kUsage.data());
        return kExitUsage;
    }
    Output out;
    const int status = runReplay(options, out);
    if (!out.flush()) {
        out.report();
        return kExitWriteError;
    }
    return status;
}
