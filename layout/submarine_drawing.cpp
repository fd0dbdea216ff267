#include "layout/submarine_drawing.h"

#include <cmath>
#include <cstdio>

namespace roccalc::layout {
namespace {

// Path commands appended one by one: a letter, then numbers between blanks.
class PathData {
  public:
    PathData& command(char letter) {
        text_ += letter;
        first_ = true;
        return *this;
    }
    PathData& operator<<(double value) {
        char number[32];
        std::snprintf(number, sizeof number, first_ ? "%.4g" : " %.4g", value);
        text_ += number;
        first_ = false;
        return *this;
    }
    void line(double x1, double y1, double x2, double y2) {
        command('M') << x1 << y1;
        command('L') << x2 << y2;
    }
    // Two half arcs: a path has no ellipse of its own.
    void ellipse(double cx, double cy, double rx, double ry) {
        command('M') << cx - rx << cy;
        command('A') << rx << ry << 0 << 1 << 0 << cx + rx << cy;
        command('A') << rx << ry << 0 << 1 << 0 << cx - rx << cy;
    }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
    bool first_ = true;
};

}  // namespace

std::string submarineSvg() {
    PathData path;
    // Surface waves across the top.
    path.command('M') << 0 << 14;
    for (int x = 0; x < kSubmarineWidth; x += 12) {
        path.command('Q') << x + 3 << 11 << x + 6 << 14;
        path.command('Q') << x + 9 << 17 << x + 12 << 14;
    }
    // Hull: a long body, blunt bow on the left, tapering stern on the right.
    path.command('M') << 14 << 50;
    path.command('C') << 14 << 38 << 24 << 36 << 36 << 36;
    path.command('L') << 104 << 36;
    path.command('C') << 116 << 37 << 124 << 44 << 128 << 50;
    path.command('C') << 124 << 56 << 116 << 62 << 104 << 63;
    path.command('L') << 36 << 63;
    path.command('C') << 24 << 63 << 14 << 61 << 14 << 50;
    // Sail with periscope, mast and fairwater planes.
    path.command('M') << 50 << 36;
    path.command('L') << 54 << 24 << 74 << 24 << 78 << 36;
    path.line(60, 24, 60, 16);
    path.line(60, 16, 65, 16);
    path.line(69, 24, 69, 19);
    path.line(51, 30, 45, 30);
    path.line(77, 30, 83, 30);
    // Stern planes, rudder and screw.
    path.line(112, 50, 122, 44);
    path.line(112, 50, 122, 56);
    path.line(128, 50, 132, 50);
    path.ellipse(134, 45, 2, 4);
    path.ellipse(134, 55, 2, 4);
    // Portholes and a deck line.
    for (int x = 34; x <= 94; x += 15) {
        path.ellipse(x, 49, 2.5, 2.5);
    }
    path.line(30, 41, 108, 41);
    // Sonar pings from the bow: arcs of 120 degrees facing left.
    const double rise = std::sqrt(3.0) / 2;
    for (int r = 6; r <= 14; r += 4) {
        path.command('M') << 10 - r / 2.0 << 50 - r * rise;
        path.command('A') << r << r << 0 << 0 << 0 << 10 - r / 2.0 << 50 + r * rise;
    }
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"142\" height=\"78\" "
        "viewBox=\"0 0 142 78\"><rect width=\"142\" height=\"78\" fill=\"#e0ffff\"/>"
        "<path fill=\"none\" stroke=\"#0030c0\" stroke-width=\"1.3\" d=\"";
    svg += path.text();
    svg += "\"/></svg>";
    return svg;
}

}  // namespace roccalc::layout
