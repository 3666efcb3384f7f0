#include "options.h"

#include <cstdio>
#include <string_view>

namespace {

GameOptions Failed(const std::string& error) {
    GameOptions failed;
    failed.action = GameOptions::Action::Fail;
    failed.error = error;
    return failed;
}

} // namespace

GameOptions ParseOptions(int argc, const char* const* argv) {
    GameOptions options;
    for (int a = 1; a < argc; ++a) {
        const std::string_view arg = argv[a];
        if (arg == "-h" || arg == "--help") {
            options.action = GameOptions::Action::Help;
            return options;
        }
        if (arg == "--version") {
            options.action = GameOptions::Action::Version;
            return options;
        }
        if (arg == "-a" || arg == "--analysis") {
            options.analysis = true;
            continue;
        }
        if (arg == "--") {
            if (a + 1 < argc) {
                return Failed("unexpected argument '" + std::string(argv[a + 1]) + "'");
            }
            break;
        }
        bool known = false;
        for (const auto& [name, path] :
             {std::pair{std::string_view("--csv"), &options.csvPath},
              std::pair{std::string_view("--plot"), &options.plotPath}}) {
            if (arg == name) {
                if (a + 1 >= argc) {
                    return Failed("option '" + std::string(name) + "' needs a file name");
                }
                *path = argv[++a];
            } else if (arg.starts_with(name) && arg.size() > name.size() &&
                       arg[name.size()] == '=') {
                *path = arg.substr(name.size() + 1);
            } else {
                continue;
            }
            if (path->empty()) {
                return Failed("option '" + std::string(name) + "' needs a file name");
            }
            known = true;
            break;
        }
        if (known) {
            continue;
        }
        if (arg.starts_with("-") && arg != "-") {
            return Failed("unknown option '" + std::string(arg) + "'");
        }
        return Failed("unexpected argument '" + std::string(arg) + "'");
    }
    return options;
}

std::string UsageText() {
    return "Usage: matrixgame [OPTION]...\n"
           "Plays a two-person zero-sum matrix game by the Brown-Robinson iteration and prints\n"
           "the mean price of the game and a mixed strategy for each player. The program asks\n"
           "for the players, the payoffs and the number of iterations; the answers may also be\n"
           "piped in, for example: matrixgame < answers.txt\n"
           "\n"
           "Options:\n"
           "  -a, --analysis    after the table, print the exact value of the game, optimal\n"
           "                    strategies, saddle points and how the estimates converge\n"
           "      --csv FILE    write one row per iteration to FILE (comma-separated)\n"
           "      --plot FILE   draw the convergence of the estimates to FILE (SVG)\n"
           "  -h, --help        print this help and exit\n"
           "      --version     print the version and exit\n";
}

std::string VersionText() {
    return "matrixgame " MATRIXGAME_VERSION "\n";
}

int ReportOptions(const GameOptions& options) {
    switch (options.action) {
    case GameOptions::Action::Play:
        return 0;
    case GameOptions::Action::Help:
    case GameOptions::Action::Version: {
        const std::string text =
            options.action == GameOptions::Action::Help ? UsageText() : VersionText();
        // A full disk or a closed pipe is an error, not a silent success.
        if (std::fputs(text.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
            std::fputs("matrixgame: cannot write to standard output\n", stderr);
            return 1;
        }
        return 0;
    }
    case GameOptions::Action::Fail:
        std::fprintf(stderr, "matrixgame: %s\n%s", options.error.c_str(), UsageText().c_str());
        return 2;
    }
    return 2;
}
