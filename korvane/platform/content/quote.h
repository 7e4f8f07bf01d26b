#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvane::platform {

inline constexpr std::size_t kLongestQuote = 40;

/// Words from outside, such as a server's, made fit to be quoted in one line of the log: in double quotes,
/// cut after at most `kLongestQuote` bytes at the end of a character and then followed by "...", and with a
/// "?" in place of each control or format character (a right-to-left override among them), line or
/// paragraph separator, and byte that is not UTF-8.
std::string QuoteForLog(std::string_view text);

/// `text` with a "?" in place of each character that `QuoteForLog` replaces, and nothing cut or added: for
/// words from outside that stand in a line of their own kind, such as a path in a trace.
std::string ShownInLog(std::string_view text);

/// Whether `text` is UTF-8 that `QuoteForLog` shows as it is, but for its length: none of its characters is
/// one that it replaces.
bool IsShownAsItIs(std::string_view text);

}  // namespace korvane::platform
