#include "console.h"

#include "terminal.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// One blank-separated word of standard input: its first MAX_WORD_SIZE bytes, and whether there
// were more.
struct Word {
    std::string text;
    bool cut = false;
};

// The next word of standard input; nullopt at the end of the input.
std::optional<Word> ReadWord() {
    FlushOutput();
    int c = std::getc(stdin);
    while (c != EOF && std::isspace(c)) {
        c = std::getc(stdin);
    }
    if (c == EOF) {
        return std::nullopt;
    }
    Word word;
    while (c != EOF && !std::isspace(c)) {
        if (word.text.size() < MAX_WORD_SIZE) {
            word.text.push_back(static_cast<char>(c));
        } else {
            word.cut = true;
        }
        c = std::getc(stdin);
    }
    if (c != EOF) {
        std::ungetc(c, stdin);
    }
    return word;
}

bool IsUtf8Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

std::optional<int> ParseWholeNumber(std::string_view word) {
    bool negative = false;
    if (!word.empty() && (word.front() == '+' || word.front() == '-')) {
        negative = word.front() == '-';
        word.remove_prefix(1);
    }
    if (word.empty()) {
        return std::nullopt;
    }
    // The magnitude stays below 2^32 while it is built, far inside long long.
    long long magnitude = 0;
    for (const char digit : word) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (digit - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1) {
            return std::nullopt;
        }
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<int> AskNumber(const std::string& prompt, int low, int high) {
    for (;;) {
        std::fputs(prompt.c_str(), stdout);
        const std::optional<Word> word = ReadWord();
        if (!word) {
            return std::nullopt;
        }
        const std::optional<int> number = word->cut ? std::nullopt : ParseWholeNumber(word->text);
        if (number && *number >= low && *number <= high) {
            return number;
        }
    }
}

bool AskName(const std::string& prompt, char (&name)[NAME_SIZE]) {
    std::fputs(prompt.c_str(), stdout);
    const std::optional<Word> word = ReadWord();
    if (!word) {
        return false;
    }
    const std::string& text = word->text;
    std::size_t length = std::min(text.size(), static_cast<std::size_t>(NAME_SIZE - 1));
    // When the first dropped byte continues a character, that character is dropped whole.
    if (length < text.size()) {
        while (length > 0 && IsUtf8Continuation(text[length])) {
            --length;
        }
    }
    std::memcpy(name, text.data(), length);
    name[length] = '\0';
    return true;
}

void ShowKey(int key) {
    if (key != KEY_OTHER) {
        std::putchar(key);
    }
    FlushOutput();
}

void FlushOutput() {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        EndOnOutputError(errno);
    }
}

void EndOnOutputError(int error) {
    std::fputs("matrixgame: cannot write the output", stderr);
    if (error != 0) {
        std::fprintf(stderr, ": %s", std::strerror(error));
    }
    std::fputc('\n', stderr);
    std::exit(1);
}
