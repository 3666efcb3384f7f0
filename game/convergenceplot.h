#pragma once

#include "fictitiousplay.h"

#include <string>
#include <string_view>
#include <vector>

// A picture of how the Brown-Robinson estimates close in on the value of the game, as an SVG
// document that a web browser shows as it is.

// The picture's size and its plotting area inside the axes, in the picture's units (pixels at
// its natural size), and where the value axis's label "payoff" is centred across.
inline constexpr double PLOT_WIDTH = 960;
inline constexpr double PLOT_HEIGHT = 600;
inline constexpr double PLOT_LEFT = 90;
inline constexpr double PLOT_RIGHT = 740;
inline constexpr double PLOT_TOP = 60;
inline constexpr double PLOT_BOTTOM = 520;
inline constexpr double PLOT_LABEL_X = 20;

// The SVG document: the estimates, the best bounds and the mean price against k on a
// logarithmic axis, the value as a horizontal line, axes with ticks and labels, a legend and
// title (any bytes; shown as UTF-8, with what is not valid UTF-8 replaced). When the points go
// on past the run's N iterations, a dotted line marks k = N. points holds at least one point,
// in the order of k.
std::string ConvergencePlotSvg(const std::vector<PlayFigures>& points, double value,
                               std::string_view title, long long iterations);

// text with the characters that XML reserves escaped and every byte sequence that is not valid
// UTF-8, or a character that XML does not allow, replaced by U+FFFD.
std::string XmlText(std::string_view text);
