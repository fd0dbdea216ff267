// roccalc-cli-docs: the manual page's SYNOPSIS, its OPTIONS sections and
// the bash completion, written at build time from the tables of options
// that the parsers and --help read, so they cannot drift apart.
// Usage: roccalc-cli-docs manual TEMPLATE OUT | completion OUT
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/design_command.h"
#include "cli/options.h"
#include "cli/range_command.h"
#include "cli/report_command.h"

namespace {

using namespace roccalc::cli;

// The lines of the page's template that the sections replace.
struct Section {
    // Includes its newline, so the replacement removes the whole template line.
    std::string_view marker;
    std::string text;
};

// The order in which the synopsis and the completion list the commands.
std::vector<CommandEntry> commands() {
    return {calculatorCommand(), designCommand(), rangeCommand(), reportCommand()};
}

bool writeFile(const char* path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closed before the check, so a failure while flushing at close is caught too.
    out.close();
    if (!out) {
        std::fprintf(stderr, "roccalc-cli-docs: %s: cannot be written\n", path);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    // No arguments gives an empty `what`, which falls through to the usage line.
    const std::string_view what = argc > 1 ? argv[1] : "";
    if (what == "completion" && argc == 3) {
        return writeFile(argv[2], completionScript(commands())) ? 0 : 1;
    }
    if (what == "manual" && argc == 4) {
        std::ifstream in(argv[2], std::ios::binary);
        std::stringstream page;
        page << in.rdbuf();
        std::string text = page.str();
        const Section sections[] = {
            {".\\\" SYNOPSIS: made from roccalc-cli's tables of options\n",
             manualSynopsis(commands())},
            {".\\\" OPTIONS: made from roccalc-cli's table of options\n", manualOptions()},
            {".\\\" DESIGN OPTIONS: made from the design command's table of options\n",
             ".SS \"Options of design\"\n" + roccalc::cli::manualOptions(designCommand().options)},
            {".\\\" RANGE OPTIONS: made from the range command's table of options\n",
             ".SS \"Options of range\"\n" + roccalc::cli::manualOptions(rangeCommand().options)},
            {".\\\" REPORT OPTIONS: made from the report command's table of options\n",
             ".SS \"Options of report\"\n" + roccalc::cli::manualOptions(reportCommand().options)},
        };
        // Each marker is replaced at its first occurrence, in order. An unreadable template or a
        // missing marker stops the run before anything is written. The message prints the marker
        // without its newline (size - 1).
        for (const Section& section : sections) {
            const std::size_t at = text.find(section.marker);
            if (!in || at == std::string::npos) {
                std::fprintf(stderr, "roccalc-cli-docs: %s: no line \"%.*s\"\n", argv[2],
                             static_cast<int>(section.marker.size() - 1), section.marker.data());
                return 1;
            }
            text.replace(at, section.marker.size(), section.text);
        }
        return writeFile(argv[3], text) ? 0 : 1;
    }
    // Status 2 marks wrong arguments, as against 1 for a file that could not be read or written.
    std::fputs("usage: roccalc-cli-docs manual TEMPLATE OUT | completion OUT\n", stderr);
    return 2;
}
