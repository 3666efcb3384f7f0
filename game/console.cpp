#include "console.h"

#include "terminal.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// The next blank-separated word of standard input; nullopt at the end of the input.
std::optional<std::string> ReadWord() {
    std::fflush(stdout);
    int c = std::getc(stdin);
    while (c != EOF && std::isspace(c)) {
        c = std::getc(stdin);
    }
    if (c == EOF) {
        return std::nullopt;
    }
    std::string word;
    while (c != EOF && !std::isspace(c)) {
        word.push_back(static_cast<char>(c));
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
        const std::optional<std::string> word = ReadWord();
        if (!word) {
            return std::nullopt;
        }
        const std::optional<int> number = ParseWholeNumber(*word);
        if (number && *number >= low && *number <= high) {
            return number;
        }
    }
}

bool AskName(const std::string& prompt, char (&name)[NAME_SIZE]) {
    std::fputs(prompt.c_str(), stdout);
    const std::optional<std::string> word = ReadWord();
    if (!word) {
        return false;
    }
    std::size_t length = std::min(word->size(), static_cast<std::size_t>(NAME_SIZE - 1));
    // When the first dropped byte continues a character, that character is dropped whole.
    if (length < word->size()) {
        while (length > 0 && IsUtf8Continuation((*word)[length])) {
            --length;
        }
    }
    std::memcpy(name, word->data(), length);
    name[length] = '\0';
    return true;
}

void ShowKey(int key) {
    if (key != KEY_OTHER) {
        std::putchar(key);
    }
    std::fflush(stdout);
}
