// Renders the pictures that matrixgame --plot writes with ImageMagick's own SVG renderer and with
// librsvg, and checks that both draw the same curves and the axis label. Fonts differ between
// the two, so the pictures are compared where the text is not: along each thick curve, pixel by
// pixel, inside the plotting area, and by the ink of the rotated "payoff" label.
//
// Usage: plotrender_test MATRIXGAME. Ends with 0 when the pictures agree, 1 when they do not and
// 77 (skipped) when a renderer is not installed.

#include "convergenceplot.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int SKIPPED = 77;

// Inside the axes, where only the curves, the grid and the value line are drawn.
constexpr int AREA_LEFT = static_cast<int>(PLOT_LEFT) + 2;
constexpr int AREA_RIGHT = static_cast<int>(PLOT_RIGHT) - 2;
constexpr int AREA_TOP = static_cast<int>(PLOT_TOP);
constexpr int AREA_BOTTOM = static_cast<int>(PLOT_BOTTOM) - 2;
// Around the value axis's label "payoff", which is turned to run upwards.
constexpr int LABEL_LEFT = static_cast<int>(PLOT_LABEL_X) - 15;
constexpr int LABEL_RIGHT = static_cast<int>(PLOT_LABEL_X) + 15;
constexpr int LABEL_TOP = static_cast<int>(PLOT_TOP + PLOT_BOTTOM) / 2 - 35;
constexpr int LABEL_BOTTOM = static_cast<int>(PLOT_TOP + PLOT_BOTTOM) / 2 + 35;

// A pixel of one renderer is matched when the other has a pixel of the curve this close
// (in pixels each way): the two smooth edges differently.
constexpr int NEAR = 2;

struct Colour {
    int r;
    int g;
    int b;
};

struct Curve {
    const char* name;
    Colour colour;
};

// The curves drawn thick enough to have pixels of their full colour in both renderers.
const Curve CURVES[] = {
    {"best lower bound", {0x08, 0x51, 0x9c}},
    {"best upper bound", {0xa5, 0x0f, 0x15}},
    {"mean price", {0x23, 0x8b, 0x45}},
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    Colour At(int x, int y) const {
        const std::size_t at = 3 * (static_cast<std::size_t>(y) * width + x);
        return {rgb[at], rgb[at + 1], rgb[at + 2]};
    }
};

std::string Output(const std::string& command) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return text;
    }
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        text.append(buffer.data(), read);
    }
    pclose(pipe);
    return text;
}

// ImageMagick's convert: the versioned name first, since a plain "convert" on the path may be
// another program.
std::string FindConvert() {
    for (const char* name : {"convert-im6.q16", "convert-im6", "convert", "magick"}) {
        if (Output(std::string(name) + " -version 2>/dev/null").rfind("Version: ImageMagick", 0) ==
            0) {
            return name;
        }
    }
    return {};
}

// A binary PPM with 8 bits a channel, as both renderers' pictures are converted to.
bool ReadPpm(const std::string& path, Picture& picture) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> picture.width >> picture.height >> maximum;
    in.get();
    if (!in || magic != "P6" || maximum != 255 || picture.width <= AREA_RIGHT ||
        picture.height <= AREA_BOTTOM) {
        return false;
    }
    picture.rgb.resize(3 * static_cast<std::size_t>(picture.width) * picture.height);
    in.read(reinterpret_cast<char*>(picture.rgb.data()),
            static_cast<std::streamsize>(picture.rgb.size()));
    return static_cast<bool>(in);
}

bool Near(const Colour& a, const Colour& b) {
    return std::abs(a.r - b.r) <= 48 && std::abs(a.g - b.g) <= 48 && std::abs(a.b - b.b) <= 48;
}

// The pixels of a's curve in the plotting area that have none of b's within NEAR, and how many
// pixels a's curve has there. The rows of the value's dashed line are left out: it is drawn over
// the curves that reach the value, and ImageMagick strokes a little wider, so a curve shows
// beside that line in one picture and not in the other.
std::pair<int, int> Unmatched(const Picture& a, const Picture& b, const Colour& colour,
                              double valueY) {
    int unmatched = 0;
    int count = 0;
    for (int y = AREA_TOP; y <= AREA_BOTTOM; ++y) {
        if (std::abs(y - valueY) <= 3) {
            continue;
        }
        for (int x = AREA_LEFT; x <= AREA_RIGHT; ++x) {
            if (!Near(a.At(x, y), colour)) {
                continue;
            }
            ++count;
            bool matched = false;
            for (int dy = -NEAR; dy <= NEAR && !matched; ++dy) {
                for (int dx = -NEAR; dx <= NEAR && !matched; ++dx) {
                    matched = Near(b.At(x + dx, y + dy), colour);
                }
            }
            unmatched += matched ? 0 : 1;
        }
    }
    return {unmatched, count};
}

// Where the picture draws the value of the game: y1 of the line with the id exact-value.
std::optional<double> ValueY(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    const std::size_t line = svg.find("id=\"exact-value\"");
    const std::size_t y1 = svg.find(" y1=\"", line);
    if (line == std::string::npos || y1 == std::string::npos) {
        return std::nullopt;
    }
    return std::strtod(svg.c_str() + y1 + 5, nullptr);
}

int LabelInk(const Picture& p) {
    int ink = 0;
    for (int y = LABEL_TOP; y <= LABEL_BOTTOM; ++y) {
        for (int x = LABEL_LEFT; x <= LABEL_RIGHT; ++x) {
            const Colour c = p.At(x, y);
            ink += c.r < 128 && c.g < 128 && c.b < 128 ? 1 : 0;
        }
    }
    return ink;
}

struct Game {
    const char* name;
    const char* options;
    // The answers to the dialogue, the last key included.
    const char* answers;
};

const Game GAMES[] = {
    // The game of the complaint: the best bounds are flat over long stretches to 6000.
    {"worked example to 1000 N", "-a", "Ann Bob 3 3 1 -2 3 -1 2 0 2 1 -3 n 6 0 x"},
    {"worked example, six points", "", "Ann Bob 3 3 1 -2 3 -1 2 0 2 1 -3 n 6 0 x"},
    {"2 x 2 to 99000", "-a", "Ann Bob 2 2 2 -1 -1 1 n 99 0 x"},
    {"4 x 5 with wide payoffs", "-a",
     "Ann Bob 4 5 900 -300 20 -700 5 -40 800 -650 300 10 0 -20 400 -1000 600 70 -90 100 30 -5 "
     "y 3 40 0 x"},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: plotrender_test MATRIXGAME\n";
        return 2;
    }
    const std::string matrixgame = argv[1];
    const std::string convert = FindConvert();
    if (convert.empty()) {
        std::cout << "SKIP: ImageMagick (package imagemagick) is not installed\n";
        return SKIPPED;
    }
    // Without its own renderer ImageMagick hands SVG to librsvg, and the two would agree
    // whatever the picture: the test needs the one that "convert run.svg run.png" uses.
    if (Output(convert + " -list format 2>/dev/null").find("MSVG") == std::string::npos) {
        std::cout << "SKIP: ImageMagick's own SVG renderer (package "
                     "libmagickcore-6.q16-6-extra) is not installed\n";
        return SKIPPED;
    }
    if (Output("rsvg-convert --version 2>/dev/null").rfind("rsvg-convert", 0) != 0) {
        std::cout << "SKIP: librsvg's rsvg-convert (package librsvg2-bin) is not installed\n";
        return SKIPPED;
    }

    char folderName[] = "/tmp/plotrender.XXXXXX";
    if (mkdtemp(folderName) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string folder = folderName;
    const std::string svg = folder + "/run.svg";
    const std::string magickPpm = folder + "/magick.ppm";
    const std::string rsvgPpm = folder + "/rsvg.ppm";

    int failures = 0;
    for (const Game& game : GAMES) {
        std::cout << game.name << ":\n";
        const std::string play = "echo '" + std::string(game.answers) + "' | '" + matrixgame +
                                 "' " + game.options + " --plot '" + svg + "' > /dev/null";
        const std::string magick =
            convert + " 'MSVG:" + svg + "' -depth 8 'ppm:" + magickPpm + "' 2>/dev/null";
        const std::string rsvg = "rsvg-convert '" + svg + "' | " + convert +
                                 " png:- -depth 8 'ppm:" + rsvgPpm + "' 2>/dev/null";
        Picture byMagick;
        Picture byRsvg;
        std::optional<double> valueY;
        if (std::system(play.c_str()) != 0 || !(valueY = ValueY(svg)) ||
            std::system(magick.c_str()) != 0 || std::system(rsvg.c_str()) != 0 ||
            !ReadPpm(magickPpm, byMagick) || !ReadPpm(rsvgPpm, byRsvg)) {
            std::cout << "  FAIL: the picture could not be made or rendered\n";
            ++failures;
            continue;
        }
        if (byMagick.width != byRsvg.width || byMagick.height != byRsvg.height) {
            std::cout << "  FAIL: ImageMagick's picture is " << byMagick.width << " x "
                      << byMagick.height << ", librsvg's " << byRsvg.width << " x " << byRsvg.height
                      << "\n";
            ++failures;
            continue;
        }
        for (const Curve& curve : CURVES) {
            const auto [onlyMagick, magickPixels] =
                Unmatched(byMagick, byRsvg, curve.colour, *valueY);
            const auto [onlyRsvg, rsvgPixels] = Unmatched(byRsvg, byMagick, curve.colour, *valueY);
            // A few pixels where the two smooth a corner differently; a false stroke across the
            // picture leaves hundreds.
            const bool alike = magickPixels > 40 && rsvgPixels > 40 &&
                               onlyMagick <= 10 + magickPixels / 50 &&
                               onlyRsvg <= 10 + rsvgPixels / 50;
            std::cout << "  " << (alike ? "ok  " : "FAIL") << " " << curve.name << ": "
                      << magickPixels << " pixels by ImageMagick (" << onlyMagick
                      << " not by librsvg), " << rsvgPixels << " by librsvg (" << onlyRsvg
                      << " not by ImageMagick)\n";
            failures += alike ? 0 : 1;
        }
        const int magickInk = LabelInk(byMagick);
        const int rsvgInk = LabelInk(byRsvg);
        const bool labelled = magickInk >= 30 && rsvgInk >= 30;
        std::cout << "  " << (labelled ? "ok  " : "FAIL") << " payoff label: " << magickInk
                  << " dark pixels by ImageMagick, " << rsvgInk << " by librsvg\n";
        failures += labelled ? 0 : 1;
    }

    for (const std::string& file : {svg, magickPpm, rsvgPpm}) {
        unlink(file.c_str());
    }
    rmdir(folder.c_str());
    std::cout << (failures == 0 ? "The pictures agree.\n" : "The pictures differ.\n");
    return failures == 0 ? 0 : 1;
}
