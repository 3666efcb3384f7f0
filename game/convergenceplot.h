#pragma once

#include "fictitiousplay.h"

#include <string>
#include <string_view>
#include <vector>

// A picture of how the Brown-Robinson estimates close in on the value of the game, as an SVG
// document that a web browser shows as it is.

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
