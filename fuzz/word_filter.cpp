// The input is a chat message. The filter's finds are compared with those of a search without shortcuts.

#include <algorithm>
#include <set>

#include "fuzz/fuzzer.h"
#include "korvane/online/wordfilter/illegal_word_detection.h"
#include "korvane/online/wordfilter/skip_list.h"
#include "korvane/platform/core/encoding.h"

namespace korvane::fuzz {
namespace {

/// Words only ever accumulate, so the list is fixed: short and long, overlapping, and with separators.
const std::set<std::u16string> kWords{u"x",  u"xy",   u"ab",   u"abc", u"bcd",      u"aaa",
                                      u"#",  u"#1",   u"c-d",  u"é",   u"cdefghij", u"cdefghikl",
                                      u"坏", u"坏蛋", u"笨蛋", u"😀",  u"😀a",      u"longerthanthetables"};

bool IsSeparator(char16_t unit) {
  return std::ranges::any_of(kSkipList,
                             [&](auto range) { return unit >= range.first && unit <= range.second; });
}

int LengthOfFindAt(std::u16string_view text) {
  constexpr std::size_t kLongestWord = 19;
  std::u16string word(1, text[0]);
  for (int i = 1; i < std::ssize(text) && word.size() < kLongestWord; ++i) {
    if (!IsSeparator(text[i]) && kWords.contains(word += text[i])) return i + 1;
  }
  return kWords.contains(word.substr(0, 1)) ? 1 : 0;
}

std::map<int, int> SearchPlainly(std::u16string_view text) {
  std::map<int, int> finds;
  for (int start = 0; start < std::ssize(text);) {
    const int length = LengthOfFindAt(text.substr(start));
    if (length > 0) finds[start] = length;
    start += std::max(length, 1);
  }
  return finds;
}

}  // namespace

void SetUp() {
  for (const std::u16string& word : kWords) IllegalWordDetection::Init({Encoding::ToUtf8(word)});
}

void Run(ByteSpan input) {
  const std::string_view text = AsText(input);
  const std::u16string units = Encoding::ToUtf16(text);
  const std::map<int, int> finds = IllegalWordDetection::DetectIllegalWords(text);
  // A capital sets off Unicode's lower-casing, which the plain search does not know.
  if (std::ranges::none_of(text, [](char byte) { return byte >= 'A' && byte <= 'Z'; }))
    Check(finds == SearchPlainly(units));

  std::u16string masked = units;
  for (const auto [start, length] : finds) masked.replace(start, length, length, u'*');
  Check(masked.size() == units.size());
  Check(Encoding::ToUtf16(IllegalWordDetection::Filter(text)) == masked);
}

}  // namespace korvane::fuzz
