/*
 * Turns a chart's data and its already computed layout into one SVG document held in a string. The
 * ChartLayout supplies every pixel position, radius, grid line and placed text, and ChartData
 * supplies the curves' and markers' kinds, the tooltips, the title and the description. Small
 * helpers format numbers, colours and path segments. chartSvg appends the elements in painter's
 * order, so each later one covers the earlier: background, grid, threshold, curves, markers,
 * frame, key, leader lines, then texts. layout.curves and layout.markers are indexed in step with
 * chart.curves and chart.markers, so each must have at least as many entries.
 */
#include "chart/svg_writer.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_style.h"

namespace roccalc::chart {
namespace {

// A coordinate to two decimals, without the locale's separator (printf
// would take it) and without std::to_chars for double, which not every
// standard library has.
std::string number(double value) {
    // Rounds once to whole hundredths and builds the digits from that integer. For example, 3.456
    // gives 346 and "3.46", and 2.5 gives 250 and "2.5" because the trailing zero is dropped. A
    // value of -0.004 rounds to 0 and prints as "0", with no minus sign.
    const auto hundredths = static_cast<std::int64_t>(std::llround(value * 100.0));
    // The magnitude is split into whole and part so the sign is written once. For -0.05 this gives
    // whole 0 and part 5, printed as "-0.05".
    const std::int64_t whole = (hundredths < 0 ? -hundredths : hundredths) / 100;
    const std::int64_t part = (hundredths < 0 ? -hundredths : hundredths) % 100;
    std::string text;
    if (hundredths < 0) {
        text += '-';
    }
    text += std::to_string(whole);
    if (part != 0) {
        text += '.';
        text += static_cast<char>('0' + part / 10);
        if (part % 10 != 0) {
            text += static_cast<char>('0' + part % 10);
        }
    }
    return text;
}

// Two lowercase hex digits per channel, taken from the low eight bits only. Red 255, green 128,
// blue 0 gives "#ff8000".
std::string hex(Rgb rgb) {
    static const char digits[] = "0123456789abcdef";
    std::string text = "#";
    for (const int c : {rgb.red, rgb.green, rgb.blue}) {
        text += digits[(c >> 4) & 0xF];
        text += digits[c & 0xF];
    }
    return text;
}

// One move-then-line segment of path data. Segments can be concatenated into a single d attribute,
// because each starts with its own M and draws a separate stroke.
std::string line(double x1, double y1, double x2, double y2) {
    std::string path(1, 'M');
    path += number(x1);
    path += ' ';
    path += number(y1);
    path += 'L';
    path += number(x2);
    path += ' ';
    path += number(y2);
    return path;
}

std::string circle(Pixel at, double r, const std::string& style) {
    return "<circle cx=\"" + number(at.x) + "\" cy=\"" + number(at.y) + "\" r=\"" + number(r) +
           "\" " + style + "/>\n";
}

// Kept points are filled circles that honour opacity and have no stroke. Operating points are
// filled and stroked in the point colour. Any other kind falls through to the set-point look
// below.
std::string marker(MarkerKind kind, Pixel at, const ChartLayout& layout, double opacity = 1) {
    if (kind == MarkerKind::KeptPoint) {
        return circle(at, layout.keptRadius,
                      "fill=\"" + hex(kKeptColour) + "\" fill-opacity=\"" + number(opacity) +
                          "\" stroke=\"none\"");
    }
    if (kind == MarkerKind::OperatingPoint) {
        return circle(at, layout.operatingRadius,
                      "fill=\"" + hex(kPointColour) + "\" stroke=\"" + hex(kPointColour) +
                          "\" stroke-width=\"" + number(layout.unit) + '"');
    }
    // A set point is a white disc with a ring 1.6 units wide, so it stays visible over curves of
    // any colour.
    return circle(at, layout.setRadius,
                  "fill=\"#ffffff\" stroke=\"" + hex(kSetColour) + "\" stroke-width=\"" +
                      number(1.6 * layout.unit) + '"');
}

// A curve's line through the path `d`, in its style.
std::string curvePath(const std::string& d, const CurveStyle& style, double unit) {
    std::string path = "<path d=\"" + d + "\" stroke=\"" + hex(style.colour) +
                       "\" stroke-width=\"" + number(style.width * unit) + '"';
    if (style.dashed) {
        path += " stroke-dasharray=\"" + number(4 * unit) + ' ' + number(2 * unit) + '"';
    }
    return path + " fill=\"none\"/>\n";
}

// The key's symbols; its texts are among the others.
std::string keySymbols(const ChartData& chart, const ChartLayout& layout) {
    std::string svg;
    const std::vector<CurveStyle> styles = curveStyles(chart.curves);
    for (const KeyEntry& entry : layout.key) {
        if (entry.symbol == KeySymbol::ThresholdLine) {
            // The key's threshold symbol is a short vertical dashed line, 1.2 text heights tall,
            // in the same dash pattern as the chart's threshold line.
            const double half = 0.6 * layout.textPixels;
            svg += "<path d=\"" +
                   line(entry.at.x, entry.at.y - half, entry.at.x, entry.at.y + half) +
                   "\" stroke=\"" + hex(kPointColour) + "\" stroke-width=\"" +
                   number(0.8 * layout.unit) + "\" stroke-dasharray=\"" + number(layout.unit) +
                   ' ' + number(2 * layout.unit) + "\" fill=\"none\"/>\n";
        } else if (entry.symbol == KeySymbol::CurveLine) {
            // A key entry whose curve index falls outside the computed styles draws nothing.
            if (entry.curve >= 0 && static_cast<std::size_t>(entry.curve) < styles.size()) {
                const double half = kKeyLineHalf * layout.textPixels;
                svg += curvePath(line(entry.at.x - half, entry.at.y, entry.at.x + half, entry.at.y),
                                 styles[static_cast<std::size_t>(entry.curve)], layout.unit);
            }
        } else {
            // Any symbol other than OperatingPoint or SetPoint is drawn as a kept point. Key
            // markers always use the default full opacity.
            svg += marker(entry.symbol == KeySymbol::OperatingPoint ? MarkerKind::OperatingPoint
                          : entry.symbol == KeySymbol::SetPoint     ? MarkerKind::SetPoint
                                                                    : MarkerKind::KeptPoint,
                          entry.at, layout);
        }
    }
    return svg;
}

std::string text(const PlacedText& placed) {
    std::string element = "<text x=\"" + number(placed.at.x) + "\" y=\"" + number(placed.at.y) +
                          "\" font-size=\"" + number(placed.pixels) + '"';
    if (placed.bold) {
        element += " font-weight=\"bold\"";
    }
    if (placed.italic) {
        element += " font-style=\"italic\"";
    }
    if (placed.anchor == Anchor::Middle) {
        element += " text-anchor=\"middle\"";
    } else if (placed.anchor == Anchor::End) {
        element += " text-anchor=\"end\"";
    }
    // The rotation turns about the text's own anchor point, so a vertical label reads bottom to
    // top and stays at its placed position.
    if (placed.vertical) {
        element +=
            " transform=\"rotate(-90 " + number(placed.at.x) + ' ' + number(placed.at.y) + ")\"";
    }
    return element + '>' + escapeXml(placed.text) + "</text>\n";
}

}  // namespace

std::string escapeXml(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (const char c : raw) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            // Bytes from 0x80 upward pass through unchanged, so multibyte UTF-8 stays intact.
            // Carriage return is below 0x20 and is replaced too.
            default:
                // Control characters are no XML 1.0 text at all.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') {
                    out += "\xEF\xBF\xBD";  // U+FFFD
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string chartSvg(const ChartData& chart, const ChartLayout& layout) {
    const Box& frame = layout.frame;
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Width and height match the viewBox, so one user unit is one pixel.
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
           number(layout.width) + "px\" height=\"" + number(layout.height) + "px\" viewBox=\"0 0 " +
           number(layout.width) + ' ' + number(layout.height) +
           "\" font-family=\"'Liberation Sans', Arial, Helvetica, sans-serif\">\n";
    svg += "<title>" + escapeXml(chart.title) + "</title>\n";
    svg += "<desc>" + escapeXml(chart.description) + "</desc>\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";

    // All grid lines go into one path element, which keeps the document small.
    std::string grid;
    for (const double x : layout.xGrid) {
        grid += line(x, frame.top, x, frame.bottom);
    }
    for (const double y : layout.yGrid) {
        grid += line(frame.left, y, frame.right, y);
    }
    svg += "<path d=\"" + grid + "\" stroke=\"" + hex(kGridColour) +
           "\" stroke-width=\"1\" fill=\"none\"/>\n";
    // The threshold line is drawn only when the layout has one. It goes after the grid so it lies
    // over it.
    if (layout.thresholdX) {
        svg += "<path d=\"" +
               line(*layout.thresholdX, frame.top, *layout.thresholdX, frame.bottom) +
               "\" stroke=\"" + hex(kPointColour) + "\" stroke-width=\"" +
               number(0.8 * layout.unit) + "\" stroke-dasharray=\"" + number(layout.unit) + ' ' +
               number(2 * layout.unit) + "\" fill=\"none\"/>\n";
    }
    // Only Family curves advance the index, so successive family curves get successive styles
    // while other kinds do not shift the sequence.
    std::size_t familyIndex = 0;
    for (std::size_t i = 0; i < chart.curves.size(); ++i) {
        const CurveStyle style = curveStyle(chart.curves[i].kind, familyIndex);
        if (chart.curves[i].kind == CurveKind::Family) {
            ++familyIndex;
        }
        // A curve can be split into several pieces, each drawn as its own path starting with M.
        for (const std::vector<Pixel>& piece : layout.curves[i]) {
            std::string d;
            for (std::size_t k = 0; k < piece.size(); ++k) {
                d += (k == 0 ? 'M' : 'L') + number(piece[k].x) + ' ' + number(piece[k].y);
            }
            svg += curvePath(d, style, layout.unit);
        }
    }
    // Markers are drawn from last to first, so the first marker ends up on top of the others.
    for (std::size_t i = chart.markers.size(); i-- > 0;) {
        const Marker& m = chart.markers[i];
        const std::string drawn = marker(m.kind, layout.markers[i], layout, m.opacity);
        // A point's own tooltip: a batch row's number, or its values.
        const std::string& tooltip = m.title.empty() ? m.tooltip : m.title;
        // With a tooltip, the marker is wrapped in a group whose title element a viewer shows on
        // hover.
        if (tooltip.empty()) {
            svg += drawn;
        } else {
            svg += "<g><title>" + escapeXml(tooltip) + "</title>" + drawn + "</g>\n";
        }
    }
    // The frame comes after curves and markers, so its border covers anything drawn at the plot's
    // edge.
    svg += "<rect x=\"" + number(frame.left) + "\" y=\"" + number(frame.top) + "\" width=\"" +
           number(frame.right - frame.left) + "\" height=\"" + number(frame.bottom - frame.top) +
           "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\"/>\n";
    svg += keySymbols(chart, layout);
    // Colours are fetched by curve index. Leader lines and labels whose index is out of range fall
    // back to no leader and black text.
    const std::vector<Rgb> colours = curveColours(chart.curves);
    for (const PlacedText& placed : layout.texts) {
        if (placed.leader && placed.curve >= 0 &&
            static_cast<std::size_t>(placed.curve) < colours.size()) {
            const auto [from, to] = *placed.leader;
            // Leader lines are drawn before any text, so labels sit on top of them.
            svg += "<path d=\"" + line(from.x, from.y, to.x, to.y) + "\" stroke=\"" +
                   hex(colours[static_cast<std::size_t>(placed.curve)]) + "\" stroke-width=\"" +
                   number(0.6 * layout.unit) + "\" fill=\"none\"/>\n";
        }
    }
    // The outer group sets black as the default fill for all texts.
    svg += "<g fill=\"#000000\">\n";
    for (const PlacedText& placed : layout.texts) {
        // A curve's label in the curve's colour, so that it is told by it too.
        if (placed.role == TextRole::CurveLabel && placed.curve >= 0 &&
            static_cast<std::size_t>(placed.curve) < colours.size()) {
            // The nested group's fill overrides the outer black for this label only.
            svg += "<g fill=\"" + hex(colours[static_cast<std::size_t>(placed.curve)]) + "\">" +
                   text(placed) + "</g>\n";
        } else {
            svg += text(placed);
        }
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

}  // namespace roccalc::chart
