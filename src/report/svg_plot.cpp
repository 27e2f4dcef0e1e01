/*
 * Builds the plot as one string, appending elements in paint order: title, grid, axes, the line,
 * the points with their labels, then the axis names. Two lambdas in LinePlotSvg turn data values
 * into user units inside the margins, and Number prints the results. Caller text passes through
 * XmlEscaped on its way into the string.
 */
#include "report/svg_plot.h"

#include <algorithm>
#include <cstdio>

namespace cltutor {

namespace {

// Margins in user units, holding the title, percentages and labels; the default 420 × 210 leaves
// 366 × 148 for the plot.
constexpr int kLeft = 42, kRight = 12, kTop = 22, kBottom = 40;

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

}  // namespace

// A single pass over the input, so the & of an entity just written is not escaped again.
std::string XmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string LinePlotSvg(const LinePlot& plot, int width, int height) {
  const double plotWidth = width - kLeft - kRight;
  const double plotHeight = height - kTop - kBottom;
  double xMin = 0, xMax = 1;
  if (!plot.points.empty()) {
    xMin = plot.points.front().x;
    // Takes the range from the first and last points, so they must be sorted by x. The minimum
    // span of 1 keeps px from dividing by zero: a lone point at x = 5 gets the range 5 to 6 and
    // sits on the left edge.
    xMax = std::max(plot.points.back().x, xMin + 1);
  }
  const auto px = [&](double x) { return kLeft + (x - xMin) / (xMax - xMin) * plotWidth; };
  // SVG's y grows downwards, hence 1 - y: at the default height 1 maps to 22, 0.25 to 133 and 0 to
  // 170. Values outside the scale are drawn on its edge.
  const auto py = [&](double y) { return kTop + (1 - std::clamp(y, 0.0, 1.0)) * plotHeight; };

  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"plot\" viewBox=\"0 0 " +
                    std::to_string(width) + " " + std::to_string(height) + "\" width=\"" + std::to_string(width) +
                    "\" height=\"" + std::to_string(height) + "\" role=\"img\" aria-label=\"" +
                    XmlEscaped(plot.title) + "\">";
  svg += "<title>" + XmlEscaped(plot.title) + "</title>";
  svg += "<text x=\"" + std::to_string(kLeft) + "\" y=\"14\" font-size=\"12\" font-weight=\"bold\">" +
         XmlEscaped(plot.title) + "</text>";
  for (int step = 0; step <= 4; ++step) {
    const double y = step / 4.0;
    svg += "<line x1=\"" + Number(kLeft) + "\" x2=\"" + Number(kLeft + plotWidth) + "\" y1=\"" + Number(py(y)) +
           "\" y2=\"" + Number(py(y)) + "\" stroke=\"#ccc\" stroke-width=\"0.5\"/>";
    svg += "<text x=\"" + Number(kLeft - 4) + "\" y=\"" + Number(py(y) + 3) +
           "\" font-size=\"9\" text-anchor=\"end\">" + std::to_string(step * 25) + "%</text>";
  }
  svg += "<line x1=\"" + Number(kLeft) + "\" x2=\"" + Number(kLeft) + "\" y1=\"" + Number(kTop) + "\" y2=\"" +
         Number(kTop + plotHeight) + "\" stroke=\"#000\"/>";
  svg += "<line x1=\"" + Number(kLeft) + "\" x2=\"" + Number(kLeft + plotWidth) + "\" y1=\"" +
         Number(kTop + plotHeight) + "\" y2=\"" + Number(kTop + plotHeight) + "\" stroke=\"#000\"/>";
  if (!plot.points.empty()) {
    std::string line;
    for (const PlotPoint& p : plot.points) line += (line.empty() ? "" : " ") + Number(px(p.x)) + "," + Number(py(p.y));
    svg += "<polyline fill=\"none\" stroke=\"#1f5fa8\" stroke-width=\"1.5\" points=\"" + line + "\"/>";
  }
  // Drawn after the polyline so that the dots lie over it.
  for (const PlotPoint& p : plot.points) {
    svg += "<circle cx=\"" + Number(px(p.x)) + "\" cy=\"" + Number(py(p.y)) + "\" r=\"2.2\" fill=\"#1f5fa8\">";
    if (!p.tip.empty()) svg += "<title>" + XmlEscaped(p.tip) + "</title>";
    svg += "</circle>";
    svg += "<text x=\"" + Number(px(p.x)) + "\" y=\"" + Number(kTop + plotHeight + 11) +
           "\" font-size=\"7\" text-anchor=\"middle\" fill=\"#555\">" + XmlEscaped(p.below) + "</text>";
  }
  // Number gives "12.0" for 12; dropping two characters leaves "12". Without points only the label
  // remains.
  svg += "<text x=\"" + Number(kLeft + plotWidth / 2) + "\" y=\"" + std::to_string(height - 6) +
         "\" font-size=\"10\" text-anchor=\"middle\">" + XmlEscaped(plot.xLabel) + " " +
         (plot.points.empty() ? std::string() : "1–" + Number(plot.points.back().x).substr(0, Number(plot.points.back().x).size() - 2)) +
         "</text>";
  // The rotation takes (x, y) to (y, -x), so the negated middle height becomes the distance down
  // and 11 the distance from the left.
  svg += "<text transform=\"rotate(-90)\" x=\"" + Number(-(kTop + plotHeight / 2)) +
         "\" y=\"11\" font-size=\"10\" text-anchor=\"middle\">" + XmlEscaped(plot.yLabel) + "</text>";
  return svg + "</svg>";
}

}  // namespace cltutor
