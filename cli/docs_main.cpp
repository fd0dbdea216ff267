// roccalc-cli-docs: the manual page's OPTIONS section and the bash
// completion, written at build time from the table of options that the
// parser and --help read, so the three cannot drift apart.
// Usage: roccalc-cli-docs manual TEMPLATE OUT | completion OUT
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/options.h"

namespace {

// The line of the page's template that the section replaces.
constexpr std::string_view kMarker = ".\\\" OPTIONS: made from roccalc-cli's table of options\n";

bool writeFile(const char* path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "roccalc-cli-docs: %s: cannot be written\n", path);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string_view what = argc > 1 ? argv[1] : "";
    if (what == "completion" && argc == 3) {
        return writeFile(argv[2], roccalc::cli::completionScript()) ? 0 : 1;
    }
    if (what == "manual" && argc == 4) {
        std::ifstream in(argv[2], std::ios::binary);
        std::stringstream page;
        page << in.rdbuf();
        std::string text = page.str();
        const std::size_t at = text.find(kMarker);
        if (!in || at == std::string::npos) {
            std::fprintf(stderr, "roccalc-cli-docs: %s: no line \"%.*s\"\n", argv[2],
                         static_cast<int>(kMarker.size() - 1), kMarker.data());
            return 1;
        }
        text.replace(at, kMarker.size(), roccalc::cli::manualOptions());
        return writeFile(argv[3], text) ? 0 : 1;
    }
    std::fputs("usage: roccalc-cli-docs manual TEMPLATE OUT | completion OUT\n", stderr);
    return 2;
}
