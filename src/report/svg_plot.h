// Small plots as inline SVG, for a page that must print and carry no
// script: a line through points over a 0 to 1 scale, with its axes, grid
// and a label under each point.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cltutor {

struct PlotPoint {
  double x = 0;
  double y = 0;           // 0 to 1
  std::string below;      // a label under the point, on the axis (the students behind it)
  std::string tip;        // the point's title, shown on hover
};

struct LinePlot {
  std::string title;
  std::string xLabel;
  std::string yLabel;
  std::vector<PlotPoint> points;  // in the order of x
};

// The plot as one <svg> element, `width` × `height` user units; every text
// is escaped, so the result is well-formed XML whatever the labels hold.
std::string LinePlotSvg(const LinePlot& plot, int width = 420, int height = 210);

// `text` with &, <, >, " and ' written as XML entities.
std::string XmlEscaped(std::string_view text);

}  // namespace cltutor
