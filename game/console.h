#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Answers come from standard input as one stream of blank-separated words, taken in order, so
// several answers may stand on one line. Standard output is flushed before every read, so each
// prompt is on the screen before the program waits; a flush that fails ends the program
// (FlushOutput).

// A name of at most 11 bytes and its terminating zero.
inline constexpr int NAME_SIZE = 12;

// The most bytes of one word that are kept; the rest of a longer word is read and dropped, and
// such a word is never a number. Endless input without a blank (/dev/zero) thus takes no more
// memory than this.
inline constexpr std::size_t MAX_WORD_SIZE = 4096;

// Flushes standard output. When it cannot be written (a full disk, a closed descriptor), says so
// in one line on standard error and ends the program with status 1: a user who cannot see the
// prompts cannot play.
void FlushOutput();

// Says in one line on standard error that the output cannot be written, for the errno value error
// (0 when unknown), and ends the program with status 1.
[[noreturn]] void EndOnOutputError(int error);

// The value of a whole number (an optional sign and digits) within the int range; nullopt for
// any other word.
std::optional<int> ParseWholeNumber(std::string_view word);

// Prints prompt and reads the next word, until a word is a whole number in low..high; a word
// that is not is dropped and prompt printed again. nullopt when the input ends first.
std::optional<int> AskNumber(const std::string& prompt, int low, int high);

// Prints prompt and reads the next word into name: its first 11 bytes, cut back so that no
// UTF-8 character is split. false when the input ends first.
bool AskName(const std::string& prompt, char (&name)[NAME_SIZE]);

// Writes the character of a key that ReadKey returned (not EOF); KEY_OTHER writes nothing.
void ShowKey(int key);
