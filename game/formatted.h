#pragma once

#include <string>

// The text that printf would print for format and its arguments.
[[gnu::format(printf, 1, 2)]] std::string Formatted(const char* format, ...);
