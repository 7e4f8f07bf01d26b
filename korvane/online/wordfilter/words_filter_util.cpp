/*
 * Feeds the word list, taken from the content or from a given text, to the static tables of
 * `IllegalWordDetection`, and passes queries on to it.
 */
#include "korvane/online/wordfilter/words_filter_util.h"

#include "korvane/platform/content/content.h"

namespace korvane {

Task<> WordsFilterUtil::LoadAsync() {
  const std::shared_ptr<TextAsset> list = co_await Content::LoadAsync<TextAsset>(FILE_NAME);
  if (!list) throw MissingObjectException(std::string("There is no text asset \"") + FILE_NAME + "\".");
  AddWordList(list->text());
}

void WordsFilterUtil::AddWordList(std::string_view text) {
  std::vector<std::string> lines;
  // Each pass cuts one line off the front. "a\r\nb" gives "a" here and leaves "b" for after the
  // loop; a final newline leaves an empty word, which `Init` skips.
  for (std::size_t end = 0; (end = text.find('\n')) != text.npos; text.remove_prefix(end + 1)) {
    std::string& line = lines.emplace_back(text.substr(0, end));
    if (line.ends_with('\r')) line.pop_back();
  }
  lines.emplace_back(text);
  IllegalWordDetection::Init(lines);
}

bool WordsFilterUtil::IllegalWordsExsit(std::string_view text) {
  return !IllegalWordDetection::DetectIllegalWords(text).empty();
}

std::string WordsFilterUtil::Filter(std::string_view text, std::string_view mask) {
  return IllegalWordDetection::Filter(text, mask);
}

}  // namespace korvane
