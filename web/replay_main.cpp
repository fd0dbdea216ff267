// roccalc-replay.js: the command line's replay, compiled to WebAssembly with
// the page's core, so that every replay test also runs against the browser
// build. "node roccalc-replay.js --replay FILE|- [--separator C]".
#include <emscripten/emscripten.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "runs/diagnostics.h"
#include "runs/exit_status.h"
#include "runs/output.h"
#include "runs/replay.h"
#include "text/catalogue.h"
#include "text/quoted.h"

// The command line's rule, asked of Node's Unicode tables: one character of
// the kind Po, other punctuation. (A backslash cannot be written in here.)
// clang-format off
EM_JS(int, is_other_punctuation, (const char* text), {
    var rule = new RegExp('^' + String.fromCharCode(92) + 'p{Po}$', 'u');
    return rule.test(UTF8ToString(text)) ? 1 : 0;
});

// Node gives a standard stream that was closed at start /dev/null, opened
// for reading and writing; a shell's redirection opens it for writing only.
EM_JS(int, standard_output_was_closed, (), {
    try {
        var fs = require('fs');
        var info = fs.readFileSync('/proc/self/fdinfo/1', 'utf8');
        var flags = parseInt(info.substring(info.indexOf('flags:') + 6).trim(), 8);
        var status = fs.fstatSync(1);
        var devNull = status.isCharacterDevice() && status.rdev == 259;
        return devNull && (flags & 3) == 2 ? 1 : 0;
    } catch (error) {
        return 0;
    }
});

// Node's own environment (the module's C environment is a made-up one):
// the variable's length in bytes, its text in `buffer` as far as it goes.
EM_JS(int, node_environment, (const char* name, char* buffer, int size), {
    var value = process.env[UTF8ToString(name)] || String();
    stringToUTF8(value, buffer, size);
    return lengthBytesUTF8(value);
});
// clang-format on

namespace {

using namespace roccalc::runs;

constexpr std::string_view kUsage = "usage: roccalc-replay.js --replay FILE|- [--separator C]";

std::string variable(const char* name) {
    std::string value(static_cast<std::size_t>(node_environment(name, nullptr, 0)), '\0');
    node_environment(name, value.data(), static_cast<int>(value.size()) + 1);  // and its NUL
    return value;
}

}  // namespace

int main(int argc, char* argv[]) {
    // What is said of a refusal in the locale's language, as roccalc-cli says it.
    const std::string language = variable("LANGUAGE"), lcAll = variable("LC_ALL"),
                      lcMessages = variable("LC_MESSAGES"), lang = variable("LANG");
    ReplayRequest request{"", ".",
                          roccalc::text::languageOfLocale({language, lcAll, lcMessages, lang})};
    bool haveInput = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if ((argument == "--replay" || argument == "--separator") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (argument == "--replay") {
                request.path = value;
                haveInput = true;
            } else if (is_other_punctuation(value.c_str()) != 0) {
                request.separator = value;
            } else {
                printDiagnostic("--separator " + roccalc::quoted(value) +
                                " is not one punctuation mark of Unicode's kind Po (such as . , "
                                "\u066B \u00B7 ')");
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
    // 64 KiB a write, as the native program writes to a file or pipe; the
    // replay flushes before it waits for input, so no answer is held back.
    static char outputBuffer[64 * 1024];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    Output out;
    if (standard_output_was_closed() != 0) {
        out.fail(EBADF);
        out.report();
        return kExitWriteError;
    }
    const int status = runReplay(request, out);
    if (!out.flush()) {
        out.report();
        return kExitWriteError;
    }
    return status;
}
