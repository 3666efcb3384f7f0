#pragma once

// The single-key read of the console keyboard.

// What ReadKey returns for a key that has no character of its own to show: Esc, and a key
// that sends several bytes (arrows, function keys, a letter outside ASCII).
inline constexpr int KEY_OTHER = 0x100;

// Waits for one key and returns its character code (0..255), KEY_OTHER, or EOF when the input
// has ended.
//
// When standard input is a terminal, it switches that terminal to non-canonical, no-echo mode,
// flushes standard output, reads one key from the terminal itself (not the words that standard
// input has buffered) and restores the terminal at once. Ctrl+C, SIGTERM, SIGHUP and SIGQUIT
// restore the terminal too before they end the program; Ctrl+Z restores it before the program
// stops, and the wait for the key goes on when the program is continued. The terminal's
// end-of-file key (Ctrl+D) counts as the end of the input.
//
// Otherwise (a pipe or a file) it returns the next non-blank character of standard input.
//
// Standard output that cannot be written ends the program as FlushOutput describes, after the
// terminal is restored.
int ReadKey();
