/*
 * Tests the word filter on chosen texts and against DetectPlainly, a slow matcher that is easy to
 * follow. The word list is shared by the whole program and grows with each Init, so the order of
 * the calls within a test matters.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "korvane/online/wordfilter/words_filter_util.h"

namespace korvane::test {
namespace {

TEST(WordFilter, MasksWhatItFinds) {
  EXPECT_EQ(IllegalWordDetection::Filter("ab"), "ab");
  IllegalWordDetection::Init({"Ab", "abc", "", "坏蛋", "q", "qr", "éx", "z ", "\uFFFF", "0123456789012345"});
  // The shortest word of two or more characters ends a match, so "abc" loses only "ab". A word of
  // one character does not end it: "qr" is masked whole though "q" is listed. A hyphen inside a
  // match is skipped and masked with it, while a comma breaks the word.
  const std::pair<std::string, std::string> cases[] = {{"abc", "**c"},
                                                       {"XA-B", "X***"},
                                                       {"a,b", "a,b"},
                                                       {"😀坏、★蛋！", "😀****！"},
                                                       {"qr q", "** *"},
                                                       {"Éx", "Éx"},
                                                       {"ÉX", "**"},
                                                       {"z ", "z "},
                                                       {"a\uFFFFb", "a\uFFFFb"},
                                                       {"0123456789012345", "****************"}};
  for (const auto& [text, masked] : cases) EXPECT_EQ(IllegalWordDetection::Filter(text), masked);
  EXPECT_EQ(IllegalWordDetection::Filter("ab", "口x"), "口口");
  EXPECT_EQ(IllegalWordDetection::Filter("ab", ""), "**");
  // Positions count UTF-16 units: the emoji takes two, so the match starts at 2.
  EXPECT_EQ(IllegalWordDetection::DetectIllegalWords("😀ab"), (std::map<int, int>{{2, 2}}));
}

TEST(WordFilter, ReadsAListLineByLine) {
  WordsFilterUtil::AddWordList("ab\r\n\ncd \nef\rgh\nxy");
  // A line keeps its trailing space and a lone \r within it, so neither "cd" nor "ef" is a word
  // here.
  EXPECT_EQ(WordsFilterUtil::Filter("ab,cd,ef,xy"), "**,cd,ef,**");
  EXPECT_TRUE(WordsFilterUtil::IllegalWordsExsit("xy"));
  EXPECT_FALSE(WordsFilterUtil::IllegalWordsExsit("gh"));
}

std::map<int, int> DetectPlainly(const std::set<std::string>& words, const std::string& text) {
  std::map<int, int> spans;
  for (int start = 0; start < std::ssize(text); start += spans.contains(start) ? spans[start] : 1) {
    std::string candidate(1, text[start]);
    if (words.contains(candidate)) spans[start] = 1;
    for (int end = start + 1; end < std::ssize(text); ++end) {
      // A hyphen is not added to the candidate but still counts in the span: with the word "ab",
      // the text "a-b" gives {0: 3}.
      if (text[end] == '-' || !words.contains(candidate += text[end])) continue;
      spans[start] = end - start + 1;
      break;
    }
  }
  return spans;
}

TEST(WordFilter, AgreesWithAPlainMatcherAsTheListGrows) {
  std::mt19937 random(5);
  const auto randomText = [&](int length) {
    std::string text;
    while (length-- > 0) text += "abcdefghijk-"[random() % 12];
    return text;
  };
  std::set<std::string> words;
  std::vector<std::string> list;
  for (int round = 0; round < 80; ++round) {
    list.push_back(randomText(1 + random() % 16));
    words.insert(list.back());
    // Passes just the newest word, while the set holds them all, so the two agree only if Init
    // keeps the earlier words.
    IllegalWordDetection::Init({list.back()});
    for (int i = 0; i < 20; ++i) {
      std::string text = randomText(random() % 8) + list[random() % list.size()] + randomText(random() % 8);
      text.insert(random() % text.size(), "-");
      ASSERT_EQ(IllegalWordDetection::DetectIllegalWords(text), DetectPlainly(words, text)) << text;
    }
  }
}

}  // namespace
}  // namespace korvane::test
