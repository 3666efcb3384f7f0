#include "brownrobinson.h"
#include "convergenceplot.h"
#include "dialogue.h"
#include "gamestate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Matrix = std::vector<std::vector<int>>;

const char* const SERIES_IDS[] = {"lower-estimate", "upper-estimate", "best-lower", "best-upper",
                                  "mean-price"};

// What command prints on standard output, or nullopt when it fails.
std::optional<std::string> Run(const std::string& command) {
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::string output;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, got);
    }
    if (pclose(pipe) != 0) {
        return std::nullopt;
    }
    if (!output.empty() && output.back() == '\n') {
        output.pop_back();
    }
    return output;
}

// The SVG document read by libxml2's own parser through xmllint.
class ParsedSvg {
public:
    explicit ParsedSvg(const std::string& svg) {
        path_ = testing::TempDir() + "matrixgame_plot_" +
                testing::UnitTest::GetInstance()->current_test_info()->name() + ".svg";
        std::ofstream(path_) << svg;
    }

    static bool ParserAvailable() { return Run("xmllint --version").has_value(); }

    // Whether the document is well-formed XML.
    bool WellFormed() const { return Run("xmllint --noout '" + path_ + "'").has_value(); }

    // The string value of an XPath expression over the document.
    std::string Value(const std::string& xpath) const {
        return Run("xmllint --xpath 'string(" + xpath + ")' '" + path_ + "'").value_or("<fails>");
    }

    // The x,y pairs of the polyline with id.
    std::vector<std::pair<double, double>> Points(const std::string& id) const {
        std::istringstream text(Value("//*[@id=\"" + id + "\"]/@points"));
        std::vector<std::pair<double, double>> points;
        double x = 0;
        double y = 0;
        char comma = 0;
        while (text >> x >> comma >> y && comma == ',') {
            points.emplace_back(x, y);
        }
        return points;
    }

    std::string Texts() const {
        return Run("xmllint --xpath '//*[local-name()=\"text\"]/text()' '" + path_ + "'")
            .value_or("");
    }

private:
    std::string path_;
};

std::vector<PlayFigures> Trace(const Matrix& typed, int firstRow, long long iterations) {
    SetGame(typed);
    ShiftToNonNegative();
    FictitiousPlay play(firstRow, g_shift, true);
    play.PlayUntil(iterations);
    return play.History();
}

class ConvergencePlot : public testing::Test {
protected:
    void SetUp() override {
        if (!ParsedSvg::ParserAvailable()) {
            GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
        }
    }
};

// The worked example's six iterations: every series has a point for each k, inside the picture,
// from left to right; the best bounds lie on either side of the value line at every k (the
// picture's y grows downwards), and the title comes back as it was given.
TEST_F(ConvergencePlot, WorkedExample) {
    const std::string title = "Ann <&> \"Bob\" 3 x 3";
    const ParsedSvg svg(
        ConvergencePlotSvg(Trace({{1, -2, 3}, {-1, 2, 0}, {2, 1, -3}}, 0, 6), 0.375, title, 6));
    ASSERT_TRUE(svg.WellFormed());
    EXPECT_EQ(svg.Value("/*/@width"), "960");
    EXPECT_EQ(svg.Value("//*[local-name()=\"title\"]"), title);

    const double valueY = std::stod(svg.Value("//*[@id=\"exact-value\"]/@y1"));
    EXPECT_EQ(svg.Value("//*[@id=\"exact-value\"]/@y2"), svg.Value("//*[@id=\"exact-value\"]/@y1"));
    for (const char* id : SERIES_IDS) {
        SCOPED_TRACE(id);
        const std::vector<std::pair<double, double>> points = svg.Points(id);
        ASSERT_EQ(points.size(), 6u);
        for (std::size_t p = 0; p < points.size(); ++p) {
            EXPECT_TRUE(std::isfinite(points[p].first) && std::isfinite(points[p].second));
            EXPECT_TRUE(points[p].first >= 0 && points[p].first <= 960) << points[p].first;
            EXPECT_TRUE(points[p].second >= 0 && points[p].second <= 600) << points[p].second;
            if (p > 0) {
                EXPECT_GT(points[p].first, points[p - 1].first);
            }
        }
    }
    const std::vector<std::pair<double, double>> bestLower = svg.Points("best-lower");
    const std::vector<std::pair<double, double>> bestUpper = svg.Points("best-upper");
    for (std::size_t p = 0; p < bestLower.size(); ++p) {
        EXPECT_GT(bestLower[p].second, valueY) << "k = " << p + 1;
        EXPECT_LT(bestUpper[p].second, valueY) << "k = " << p + 1;
    }
    // Ticks 1, 2 and 5 on the k axis; a label for each axis; the legend.
    const std::string texts = svg.Texts();
    for (const char* label : {"\n1\n", "\n2\n", "\n5\n", "iteration k", "payoff",
                              "best lower bound", "mean price", "value of the game"}) {
        EXPECT_NE(texts.find(label), std::string::npos) << label << " in\n" << texts;
    }
    // The picture ends at N, so N needs no mark of its own.
    EXPECT_EQ(texts.find("N = "), std::string::npos) << texts;
}

// 99,000 iterations are drawn with a point per half pixel at most, up to the last k at the
// right end of the axis, which has a tick at every power of ten and a mark at the run's N.
TEST_F(ConvergencePlot, LongRunIsThinnedOut) {
    const ParsedSvg svg(ConvergencePlotSvg(Trace({{2, -1}, {-1, 1}}, 0, 99'000), 0.2, "2 x 2", 99));
    ASSERT_TRUE(svg.WellFormed());
    for (const char* id : SERIES_IDS) {
        SCOPED_TRACE(id);
        const std::vector<std::pair<double, double>> points = svg.Points(id);
        ASSERT_GT(points.size(), 100u);
        EXPECT_LE(points.size(), 1400u);
        EXPECT_DOUBLE_EQ(points.back().first, 740.0);
    }
    const std::string texts = svg.Texts();
    for (const char* label : {"\n10\n", "\n100\n", "\n1000\n", "\n10000\n", "\nN = 99\n"}) {
        EXPECT_NE(texts.find(label), std::string::npos) << label;
    }
}

// A single iteration and a game whose figures are all equal still give a drawable picture.
TEST_F(ConvergencePlot, OneIterationOfAConstantGame) {
    const ParsedSvg svg(ConvergencePlotSvg(Trace({{4, 4}}, 0, 1), 4.0, "1 x 2", 1));
    ASSERT_TRUE(svg.WellFormed());
    for (const char* id : SERIES_IDS) {
        const std::vector<std::pair<double, double>> points = svg.Points(id);
        ASSERT_EQ(points.size(), 1u) << id;
        EXPECT_TRUE(std::isfinite(points[0].first) && std::isfinite(points[0].second)) << id;
    }
}

struct TextCase {
    std::string name;
    std::string text;
    std::string xml;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class XmlTexts : public testing::TestWithParam<TextCase> {};

TEST_P(XmlTexts, EscapedAndValid) {
    EXPECT_EQ(XmlText(GetParam().text), GetParam().xml);
}

const std::string REPLACED = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Names, XmlTexts,
    testing::Values(TextCase{"Plain", "Ann", "Ann"},
                    TextCase{"Reserved", "<a&b>\"'", "&lt;a&amp;b&gt;&quot;&apos;"},
                    TextCase{"TwoAndFourBytes", "\xC3\x89milie\xF0\x9F\x98\x80",
                             "\xC3\x89milie\xF0\x9F\x98\x80"},
                    TextCase{"Latin1Byte", "Ren\xE9", "Ren" + REPLACED},
                    TextCase{"CutSequence", "ab\xC3", "ab" + REPLACED},
                    TextCase{"Overlong", "\xC0\xAF", REPLACED + REPLACED},
                    TextCase{"Surrogate", "\xED\xA0\x80", REPLACED + REPLACED + REPLACED},
                    TextCase{"ControlCharacter", "a\x01z\x1B", "a" + REPLACED + "z" + REPLACED},
                    TextCase{"NotACharacter", "\xEF\xBF\xBE", REPLACED + REPLACED + REPLACED}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

} // namespace
