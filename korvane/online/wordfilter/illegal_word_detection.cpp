#include "korvane/online/wordfilter/illegal_word_detection.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <numeric>
#include <unordered_set>

#include "korvane/online/wordfilter/skip_list.h"
#include "korvane/platform/core/encoding.h"

namespace korvane {
namespace {

constexpr std::size_t kUnits = 0x10000;
/// A byte has a bit for each of the first positions, and its last bit for all that follow.
constexpr int kLastBit = 7;
constexpr int kHashBits = 20;

/// What the words say about each character. Most candidates end here, without a look into the word set.
struct Tables {
  /// The positions at which the character stands in some word.
  std::array<std::uint8_t, kUnits> fastCheck{};
  /// The last positions of the words that begin with it.
  std::array<std::uint8_t, kUnits> fastLength{};
  std::bitset<kUnits> endCache;
  std::bitset<kUnits> skip;
  /// Separators and words of one character: a pair with one of these says nothing.
  std::array<bool, kUnits> isIrregular{};
  /// Hashes of the words' first two characters. A long Chinese list fills the tables above; this stays
  /// sparse.
  std::bitset<1 << kHashBits> pairs;
  /// Hashes of whole words, since a look into the word set costs as much as scanning half a line.
  std::bitset<1 << kHashBits> wholeWords;
};

Tables s_Tables;
std::unordered_set<std::u16string> s_Words;
std::size_t s_LongestWord = 0;
std::u16string s_Candidate;

/// A hash that grows a character at a time.
std::uint32_t Extend(std::uint32_t hash, char16_t unit) { return (std::rotl(hash, 16) ^ unit) * 0x9E3779B1u; }
std::size_t SlotOf(std::uint32_t hash) { return hash >> (32 - kHashBits); }
std::size_t PairOf(char16_t first, char16_t second) { return SlotOf(Extend(first, second)); }

bool IsCapital(char16_t unit) { return unit >= 'A' && unit <= 'Z'; }

/// Only an ASCII capital sets the lower-casing off, but it then maps every letter. No letter's lower case
/// lies in another plane, so positions stay.
std::u16string UnitsToSearch(std::string_view text) {
  std::uint8_t hasCapital = 0;
  for (const char byte : text) hasCapital |= static_cast<std::uint8_t>(byte - 'A') <= 'Z' - 'A';
  if (!hasCapital) return Encoding::ToUtf16(text);

  std::string lower;
  while (!text.empty()) Encoding::AppendCodePoint(lower, utf8proc_tolower(Encoding::TakeCodePoint(text)));
  return Encoding::ToUtf16(lower);
}

/// The first position from `start` on at which a word may begin, or the text's length.
int NextPossibleStart(std::u16string_view text, std::size_t start) {
  if (start >= text.size() || s_Tables.isIrregular[text[start]]) return start;
  for (; start + 1 < text.size(); ++start) {
    const char16_t second = text[start + 1];
    if (s_Tables.isIrregular[second] || s_Tables.pairs[PairOf(text[start], second)]) return start;
  }
  return text.size();
}

/// The span of the shortest word of two or more characters at the start of `text`, or 0.
int MatchLongWord(std::u16string_view text) {
  const int lengths = s_Tables.fastLength[text[0]];
  s_Candidate.assign(1, text[0]);
  std::uint32_t hash = text[0];
  for (std::size_t i = 1; i < text.size() && s_Candidate.size() < s_LongestWord; ++i) {
    const char16_t unit = text[i];
    if (s_Tables.skip[unit]) continue;
    const int bit = std::min<int>(s_Candidate.size(), kLastBit);
    if (s_Tables.fastCheck[unit] >> bit == 0 || lengths >> bit == 0) break;
    if (bit == 1 && !s_Tables.pairs[PairOf(text[0], unit)]) break;
    s_Candidate += unit;
    hash = Extend(hash, unit);
    const bool mayBeWord =
        (lengths >> bit & 1) && s_Tables.endCache[unit] && s_Tables.wholeWords[SlotOf(hash)];
    if (mayBeWord && s_Words.contains(s_Candidate)) return i + 1;
  }
  return 0;
}

}  // namespace

void IllegalWordDetection::Init(const std::vector<std::string>& words) {
  for (const std::string& entry : words) {
    std::u16string word = Encoding::ToUtf16(entry);
    if (word.empty() || word.find(u'\xFFFF') != word.npos) continue;
    for (int i = 0; i < std::ssize(word); ++i) {
      if (IsCapital(word[i])) word[i] += 'a' - 'A';
      s_Tables.fastCheck[word[i]] |= 1 << std::min(i, kLastBit);
    }
    s_Tables.fastLength[word[0]] |= 1 << std::min<int>(word.size() - 1, kLastBit);
    s_Tables.endCache.set(word.back());
    if (word.size() == 1) s_Tables.isIrregular[word[0]] = true;
    if (word.size() > 1) s_Tables.pairs.set(PairOf(word[0], word[1]));
    s_Tables.wholeWords.set(
        SlotOf(std::accumulate(word.begin() + 1, word.end(), std::uint32_t{word[0]}, Extend)));
    s_LongestWord = std::max(s_LongestWord, word.size());
    s_Words.insert(std::move(word));
  }
  s_Candidate.reserve(s_LongestWord);
  for (const auto& [first, last] : kSkipList) {
    for (int unit = first; unit <= last; ++unit) s_Tables.skip[unit] = s_Tables.isIrregular[unit] = true;
  }
}

std::map<int, int> IllegalWordDetection::DetectIllegalWords(std::string_view text) {
  const std::u16string units = UnitsToSearch(text);
  std::map<int, int> spans;
  for (int start = 0; (start = NextPossibleStart(units, start)) < std::ssize(units); ++start) {
    int length = MatchLongWord(std::u16string_view(units).substr(start));
    if (length == 0) length = s_Tables.fastLength[units[start]] & 1;
    if (length == 0) continue;
    spans.emplace_hint(spans.end(), start, length);
    start += length - 1;
  }
  return spans;
}

std::string IllegalWordDetection::Filter(std::string_view text, std::string_view mask) {
  const std::map<int, int> spans = DetectIllegalWords(text);
  if (spans.empty()) return std::string(text);

  const char32_t cover = mask.empty() ? '*' : Encoding::TakeCodePoint(mask);
  const std::u16string units = Encoding::ToUtf16(text);
  std::string result;
  int done = 0;
  for (const auto [start, length] : spans) {
    result += Encoding::ToUtf8(units.substr(done, start - done));
    for (int i = 0; i < length; ++i) Encoding::AppendCodePoint(result, cover);
    done = start + length;
  }
  return result + Encoding::ToUtf8(units.substr(done));
}

}  // namespace korvane
