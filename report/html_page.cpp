/*
 * Builds one standalone HTML page from a ReportDocument. The head holds the escaped language code
 * and title, followed by both style sheets. The parts follow in order, each either raw HTML or an
 * SVG chart inside a labelled figure. A part marked opensSection closes any open section before
 * starting its own, so sections never nest and the last one is closed at the end. Parts before the
 * first such part stay outside any section. reportStyle hands out only the shared style, without
 * the page's print rules.
 */
#include "report/html_page.h"

#include "chart/svg_writer.h"

namespace roccalc::report {
namespace {

constexpr std::string_view kStyle =
    R"(body { font-family: "Liberation Sans", Arial, sans-serif; font-size: 10pt; color: #000; }
h1 { font-size: 16pt; margin: 0 0 4pt 0; }
h2 { font-size: 13pt; margin: 14pt 0 4pt 0; border-bottom: 1px solid #888; }
h3 { font-size: 11pt; margin: 8pt 0 3pt 0; }
p.made { color: #333; margin: 0 0 8pt 0; }
p.refusal { color: #a00000; }
table { border-collapse: collapse; margin: 2pt 0 6pt 0; }
th, td { border: 1px solid #999; padding: 2px 6px; text-align: left; vertical-align: top; }
th { background: #eee; }
)";

// The page's own additions: charts that fit the width, sections and
// charts kept whole across printed pages.
constexpr std::string_view kPageStyle = R"(@page { size: A4; margin: 15mm; }
main { max-width: 180mm; margin: 0 auto; }
figure { margin: 6pt 0; break-inside: avoid; page-break-inside: avoid; }
figure svg { max-width: 100%; height: auto; }
section { break-before: auto; }
h2, h3 { break-after: avoid; page-break-after: avoid; }
table { break-inside: avoid; page-break-inside: avoid; }
)";

// The SVG document without its XML declaration, as HTML holds it inline.
std::string inlineSvg(const std::string& svg) {
    // The declaration and the newlines that follow it are dropped. If "?>" is missing, start stays
    // 0, and since the text begins with '<' nothing is removed.
    if (svg.starts_with("<?xml")) {
        const std::size_t end = svg.find("?>");
        std::size_t start = end == std::string::npos ? 0 : end + 2;
        while (start < svg.size() && svg[start] == '\n') {
            ++start;
        }
        return svg.substr(start);
    }
    return svg;
}

}  // namespace

std::string_view reportStyle() {
    return kStyle;
}

std::string htmlPage(const ReportDocument& document) {
    std::string page = "<!DOCTYPE html>\n<html lang=\"" + chart::escapeXml(document.languageCode) +
                       "\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<meta name=\"generator\" content=\"roccalc\">\n<title>" +
                       chart::escapeXml(document.title) + "</title>\n<style>\n" +
                       std::string(kStyle) + std::string(kPageStyle) +
                       "</style>\n</head>\n<body>\n<main>\n";
    bool inSection = false;
    for (const ReportPart& part : document.parts) {
        if (part.opensSection) {
            page += inSection ? "</section>\n<section>\n" : "<section>\n";
            inSection = true;
        }
        if (part.kind == ReportPart::Kind::Html) {
            // HTML parts are appended unescaped, so each must already be finished markup.
            page += part.html;
        } else {
            // The title goes into an attribute, so it is escaped. The SVG itself is inserted as
            // markup.
            page += "<figure role=\"img\" aria-label=\"" + chart::escapeXml(part.chartTitle) +
                    "\">\n" + inlineSvg(part.svg) + "</figure>\n";
        }
    }
    // Closes the last section only if one was opened.
    page += inSection ? "</section>\n" : "";
    return page + "</main>\n</body>\n</html>\n";
}

}  // namespace roccalc::report
