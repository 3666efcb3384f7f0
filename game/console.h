#pragma once

#include <optional>
#include <string>
#include <string_view>

// Answers come from standard input as one stream of blank-separated words, taken in order, so
// several answers may stand on one line. Standard output is flushed before every read, so each
// prompt is on the screen before the program waits.

// A name of at most 11 bytes and its terminating zero.
inline constexpr int NAME_SIZE = 12;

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
