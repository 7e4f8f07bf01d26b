// Chat lines searched for a long list of Chinese words, by our filter and by Hyperscan's literal matcher.

#include <hs/hs.h>

#include <random>

#include "bench/harness.h"
#include "korvane/online/wordfilter/illegal_word_detection.h"
#include "korvane/platform/core/encoding.h"

namespace korvane::bench {
namespace {

// `Text` draws from this many code points starting at U+4E00. They all take three bytes in UTF-8.
constexpr int kCommonCharacters = 3500;

struct Corpus {
  Corpus() {
    // Words have two to six characters.
    for (int i = 0; i < 20'000; ++i) words.push_back(Text(2 + random() % 5));
    for (int i = 0; i < 1000; ++i) {
      std::string& line = lines.emplace_back(Text(60));
      const std::string& word = words[random() % words.size()];
      // Every tenth line is given a word. Three bytes a character keep the offset on a character's
      // start, and the last start, 49, plus six characters ends at 55 of 60. As many bytes go out
      // as come in, so the line keeps its 180 bytes.
      if (i % 10 == 0) line.replace(3 * (random() % 50), word.size(), word);
    }
    IllegalWordDetection::Init(words);

    std::vector<const char*> literals;
    std::vector<std::size_t> lengths;
    // The pointers lead into `words`, which must not change until the compile call is done.
    for (const std::string& word : words) literals.push_back(word.data()), lengths.push_back(word.size());
    hs_compile_error_t* error = nullptr;
    if (hs_compile_lit_multi(literals.data(), nullptr, nullptr, lengths.data(), words.size(), HS_MODE_BLOCK,
                             nullptr, &database, &error) != HS_SUCCESS) {
      throw std::runtime_error(error->message);
    }
    hs_alloc_scratch(database, &scratch);
  }
  // The corpus owns the database and the scratch space, and a copy would free them a second time.
  Corpus(const Corpus&) = delete;
  ~Corpus() {
    hs_free_scratch(scratch);
    hs_free_database(database);
  }

  std::string Text(int length) {
    std::string text;
    while (length-- > 0) Encoding::AppendCodePoint(text, 0x4E00 + random() % kCommonCharacters);
    return text;
  }

  // The fixed seed gives the same words and lines in each run, as long as the order of the draws
  // stays the same.
  std::mt19937 random{1};
  std::vector<std::string> words;
  std::vector<std::string> lines;
  hs_database_t* database = nullptr;
  hs_scratch_t* scratch = nullptr;
};

// The corpus is built on first use. `TimeLines` asks for it before its loop, so building it is not
// timed.
const Corpus& TheCorpus() {
  static const Corpus s_Corpus;
  return s_Corpus;
}

bool Ours(const std::string& line) { return !IllegalWordDetection::DetectIllegalWords(line).empty(); }

bool Reference(const std::string& line) {
  int found = 0;
  const auto count = [](unsigned, unsigned long long, unsigned long long, unsigned, void* total) {
    ++*static_cast<int*>(total);
    // Zero lets the scan go on, so Hyperscan reports all matches in the line instead of stopping
    // at the first.
    return 0;
  };
  // A scan writes to the scratch space, so two threads must not run this at once.
  hs_scan(TheCorpus().database, line.data(), line.size(), 0, TheCorpus().scratch, count, &found);
  return found > 0;
}

template <auto Detect>
void TimeLines(benchmark::State& state) {
  const std::vector<std::string>& lines = TheCorpus().lines;
  for (auto _ : state) {
    for (const std::string& line : lines) benchmark::DoNotOptimize(Detect(line));
  }
  for (const std::string& line : lines) {
    // The sides have to agree on whether a line holds a word, not on which words or how many.
    if (Ours(line) != Reference(line)) return state.SkipWithError("The matchers disagree.");
  }
}

}  // namespace
}  // namespace korvane::bench

int main(int argc, char** argv) {
  using namespace korvane::bench;
  return Run(argc, argv, {{"word_filter", 1.0, TimeLines<Ours>, TimeLines<Reference>}});
}
