// The input is a content catalog.

#include "korvane/platform/content/catalog.h"

#include "fuzz/fuzzer.h"
#include "fuzz/json_mutator.h"
#include "korvane/platform/core/errors.h"

namespace korvane::fuzz {

void SetUp() {}

void Run(ByteSpan input) {
  Catalog catalog;
  try {
    catalog = Catalog::Parse(AsText(input));
  } catch (const FormatException&) {
    // Refusing the input is a valid outcome. Any other exception leaves `Run` and counts as a
    // finding.
    return;
  }
  const std::vector<CatalogEntry> entries = catalog.Closure(catalog.keys());
  // Asking for all the keys has to give one entry for each: none lost, none repeated through
  // shared dependencies.
  Check(entries.size() == catalog.keys().size());
  for (const CatalogEntry& entry : entries) {
    // The digest becomes a file's name.
    Check(entry.sha256.size() == 64 && entry.sha256.find_first_of("./") == std::string::npos);
    Check(entry.size >= 0);
    for (const std::string& dependency : entry.dependencies) Check(catalog.Find(dependency) != nullptr);
  }
  const std::string text = Catalog::ToText(entries);
  // The text is compared after a second pass through the parser, so both the entries and their
  // order have to survive.
  Check(Catalog::ToText(Catalog::Parse(text).Closure(catalog.keys())) == text);
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
  return MutateJson(data, size, maxSize, seed);
}

}  // namespace korvane::fuzz
