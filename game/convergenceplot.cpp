#include "convergenceplot.h"

#include "formatted.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

std::string XmlText(std::string_view text) {
    const std::string replacement = "\xEF\xBF\xBD";
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        // The length of the sequence that lead opens, and the least code point it may encode.
        std::size_t length = 1;
        std::uint32_t code = lead;
        std::uint32_t least = 0;
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
            least = 0x10000;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
            least = 0x800;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
            least = 0x80;
        } else if (lead >= 0x80) {
            length = 0;
        }
        bool valid = length > 0 && at + length <= text.size();
        for (std::size_t b = 1; valid && b < length; ++b) {
            const unsigned char next = static_cast<unsigned char>(text[at + b]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3Fu);
        }
        valid = valid && code >= least && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        // XML 1.0 allows tab, line feed and carriage return of the control characters only.
        valid = valid && (code >= 0x20 || code == 0x09 || code == 0x0A || code == 0x0D) &&
                code != 0xFFFE && code != 0xFFFF;
        if (!valid) {
            out += replacement;
            ++at;
            continue;
        }
        switch (lead) {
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
        default:
            out.append(text.substr(at, length));
        }
        at += length;
    }
    return out;
}

namespace {

// Where k and payoffs are drawn: k on a logarithmic scale from 1 to kMax, payoffs linearly.
struct Scale {
    double logKMax;
    double yLow;
    double yHigh;

    double X(double k) const {
        return PLOT_LEFT + (PLOT_RIGHT - PLOT_LEFT) * std::log10(k) / logKMax;
    }
    double Y(double payoff) const {
        return PLOT_BOTTOM - (PLOT_BOTTOM - PLOT_TOP) * (payoff - yLow) / (yHigh - yLow);
    }
};

// The step between value ticks: 1, 2 or 5 times a power of ten, giving about six ticks.
double TickStep(double range) {
    const double rough = range / 6;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) {
            return factor * power;
        }
    }
    return 10 * power;
}

// Every line and curve says fill="none": ImageMagick's own renderer fills even a line, and
// shows that fill in the gaps of a dashed one.
std::string Line(double x1, double y1, double x2, double y2, const char* style) {
    return Formatted("<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" fill=\"none\" %s/>\n",
                     x1, y1, x2, y2, style);
}

std::string Text(double x, double y, const char* anchor, const std::string& text) {
    return Formatted("<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"%s\">", x, y, anchor) + text +
           "</text>\n";
}

std::string KAxis(const Scale& s, long long kMax) {
    std::string svg = Line(PLOT_LEFT, PLOT_BOTTOM, PLOT_RIGHT, PLOT_BOTTOM, "stroke=\"black\"");
    // Decades, and 2 and 5 times them while the axis spans few decades.
    const bool fine = s.logKMax <= 2.5;
    for (long long decade = 1; decade <= kMax; decade *= 10) {
        for (const long long factor : {1, 2, 5}) {
            const long long k = decade * factor;
            if (k > kMax || (factor != 1 && !fine)) {
                continue;
            }
            const double x = s.X(static_cast<double>(k));
            svg += Line(x, PLOT_BOTTOM, x, PLOT_BOTTOM + 6, "stroke=\"black\"");
            svg += Line(x, PLOT_TOP, x, PLOT_BOTTOM, "stroke=\"#dddddd\"");
            svg += Text(x, PLOT_BOTTOM + 22, "middle", Formatted("%lld", k));
        }
    }
    return svg + Text((PLOT_LEFT + PLOT_RIGHT) / 2, PLOT_BOTTOM + 50, "middle",
                      "iteration k (logarithmic scale)");
}

std::string ValueAxis(const Scale& s) {
    std::string svg = Line(PLOT_LEFT, PLOT_TOP, PLOT_LEFT, PLOT_BOTTOM, "stroke=\"black\"");
    const double step = TickStep(s.yHigh - s.yLow);
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step))));
    for (double tick = std::ceil(s.yLow / step) * step; tick <= s.yHigh; tick += step) {
        const double y = s.Y(tick);
        svg += Line(PLOT_LEFT - 6, y, PLOT_LEFT, y, "stroke=\"black\"");
        svg += Line(PLOT_LEFT, y, PLOT_RIGHT, y, "stroke=\"#dddddd\"");
        // A tick at zero may come out as -0 from the sum of steps.
        const double shown = std::fabs(tick) < step / 2 ? 0.0 : tick;
        svg += Text(PLOT_LEFT - 10, y + 4, "end", Formatted("%.*f", decimals, shown));
    }
    // Moved into place, then turned: ImageMagick's renderer drops a text turned about a centre
    // (rotate(-90 x y)).
    return svg + Formatted("<text x=\"0\" y=\"0\" text-anchor=\"middle\" "
                           "transform=\"translate(%.2f %.2f) rotate(-90)\">payoff</text>\n",
                           PLOT_LABEL_X, (PLOT_TOP + PLOT_BOTTOM) / 2);
}

struct Series {
    const char* id;
    const char* label;
    const char* style;
    double (*figure)(const PlayFigures&);
};

const Series SERIES[] = {
    {"lower-estimate", "lower estimate", "stroke=\"#9ecae1\" stroke-width=\"1\"",
     [](const PlayFigures& p) { return p.lower.Value(); }},
    {"upper-estimate", "upper estimate", "stroke=\"#fcae91\" stroke-width=\"1\"",
     [](const PlayFigures& p) { return p.upper.Value(); }},
    {"best-lower", "best lower bound", "stroke=\"#08519c\" stroke-width=\"2.5\"",
     [](const PlayFigures& p) { return p.bestLower.Value(); }},
    {"best-upper", "best upper bound", "stroke=\"#a50f15\" stroke-width=\"2.5\"",
     [](const PlayFigures& p) { return p.bestUpper.Value(); }},
    {"mean-price", "mean price", "stroke=\"#238b45\" stroke-width=\"2\"",
     [](const PlayFigures& p) { return static_cast<double>(p.meanPrice); }},
};

const char* const VALUE_STYLE = "stroke=\"black\" stroke-width=\"1.5\" stroke-dasharray=\"8 5\"";

// One point per half pixel of k at most: the rest would draw over each other. Round joins:
// ImageMagick's renderer strokes a wide curve with mitred joins wrongly, adding a straight
// line from its second point to its last.
std::string Polyline(const Scale& s, const std::vector<PlayFigures>& points, const Series& series) {
    std::string svg =
        Formatted("<polyline id=\"%s\" fill=\"none\" stroke-linejoin=\"round\" %s points=\"",
                  series.id, series.style);
    double lastX = -1;
    for (std::size_t p = 0; p < points.size(); ++p) {
        const double x = s.X(static_cast<double>(points[p].k));
        if (x - lastX < 0.5 && p + 1 < points.size()) {
            continue;
        }
        svg += Formatted("%s%.2f,%.2f", p == 0 ? "" : " ", x, s.Y(series.figure(points[p])));
        lastX = x;
    }
    return svg + "\"/>\n";
}

std::string Legend() {
    std::string svg;
    double y = PLOT_TOP + 10;
    const auto entry = [&](const char* style, const char* label) {
        svg += Line(PLOT_RIGHT + 20, y, PLOT_RIGHT + 55, y, style);
        svg += Text(PLOT_RIGHT + 62, y + 4, "start", label);
        y += 24;
    };
    for (const Series& series : SERIES) {
        entry(series.style, series.label);
    }
    entry(VALUE_STYLE, "value of the game");
    return svg;
}

} // namespace

std::string ConvergencePlotSvg(const std::vector<PlayFigures>& points, double value,
                               std::string_view title, long long iterations) {
    const long long kMax = std::max(points.back().k, 2LL);
    double low = value;
    double high = value;
    for (const PlayFigures& p : points) {
        for (const Series& series : SERIES) {
            low = std::min(low, series.figure(p));
            high = std::max(high, series.figure(p));
        }
    }
    const double margin = high > low ? (high - low) * 0.05 : 1.0;
    const Scale s{std::log10(static_cast<double>(kMax)), low - margin, high + margin};

    std::string svg =
        Formatted("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                  "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\" font-size=\"13\">\n",
                  PLOT_WIDTH, PLOT_HEIGHT, PLOT_WIDTH, PLOT_HEIGHT);
    svg += "<title>" + XmlText(title) + "</title>\n";
    svg += Formatted("<rect width=\"%.0f\" height=\"%.0f\" fill=\"white\"/>\n", PLOT_WIDTH,
                     PLOT_HEIGHT);
    svg += Formatted("<text x=\"%.2f\" y=\"30\" text-anchor=\"middle\" font-size=\"16\" "
                     "font-weight=\"bold\">",
                     PLOT_WIDTH / 2) +
           XmlText(title) + "</text>\n";
    svg += KAxis(s, kMax) + ValueAxis(s);
    if (iterations < points.back().k) {
        const double x = s.X(static_cast<double>(iterations));
        svg += Line(x, PLOT_TOP, x, PLOT_BOTTOM, "stroke=\"#555555\" stroke-dasharray=\"2 3\"");
        svg += Text(x + 4, PLOT_TOP + 14, "start", Formatted("N = %lld", iterations));
    }
    for (const Series& series : SERIES) {
        svg += Polyline(s, points, series);
    }
    svg += Formatted(
        "<line id=\"exact-value\" x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" fill=\"none\" "
        "%s/>\n",
        PLOT_LEFT, s.Y(value), PLOT_RIGHT, s.Y(value), VALUE_STYLE);
    return svg + Legend() + "</svg>\n";
}
