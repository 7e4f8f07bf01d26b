/*
 * Changes fuzzing input so that it usually stays valid JSON. The document is parsed, pointers to
 * all its values are gathered, one value is picked and changed, and the result is written back
 * over the input. The new value comes from the document itself or from two fixed lists. When the
 * bytes do not parse, the result does not fit, or one time in four by choice, libFuzzer's own
 * mutation of bytes is used.
 */
#include "fuzz/json_mutator.h"

#include <nlohmann/json.hpp>
#include <random>

#include "korvane/platform/core/data_node.h"
#include "korvane/platform/core/errors.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace korvane::fuzz {
namespace {

using Json = nlohmann::ordered_json;

const Json kNumbers = Json::parse(R"([0, 1, -1, 2, 3, 4, 100, 0.5, 1e-6, 1e-40, 65536, 1e9, 2147483647,
    -2147483648, 4294967296, 3e38, -3e38])");
const Json kValues = Json::parse(R"([null, true, false, "", ".", "..", "/", [], {}, [0, 0], [1, 1, 1],
    [1, 1, 1, 1], [3e38, -3e38], {"asset": "Circle"}])");

// The value itself goes in before its children, so the list is never empty. The pointers hold
// until a container in the document changes, so a caller can make one change per collection.
void Collect(Json& value, std::vector<Json*>& all) {
  all.push_back(&value);
  if (!value.is_structured()) return;
  for (Json& child : value) Collect(child, all);
}

void ChangeOneValue(Json& document, std::minstd_rand& random, FieldLister fieldsOf) {
  const auto pick = [&](const auto& choices) { return choices[random() % choices.size()]; };
  std::vector<Json*> all;
  Collect(document, all);
  Json& value = *pick(all);
  // This is a copy made before the change, so a value can be replaced by its own parent or child.
  // The document, the numbers and the other values each have a chance of one in three.
  const Json other = random() % 3 == 0 ? *pick(all) : pick(random() % 2 ? kNumbers : kValues);

  if (random() % 8 == 0) {
    value = other;
  } else if (value.is_number()) {
    value = pick(kNumbers);
  } else if (value.is_string() && random() % 2) {
    // Names and paths mostly have to be ones that the document has.
    std::erase_if(all, [](const Json* each) { return !each->is_string(); });
    // The picked value is a string itself, so at least one is left to choose from.
    value = Json(*pick(all));
  } else if (value.is_boolean()) {
    value = !value.get<bool>();
  } else if (value.is_structured() && !value.empty() && random() % 4 == 0) {
    value.erase(std::next(value.begin(), random() % value.size()));
  } else if (value.is_array()) {
    // An element of some list, so that components, children and operations wander.
    const Json& list = random() % 2 ? value : *pick(all);
    // `pick` returns a copy, so an element of the very list that grows can be added to it.
    value.push_back(list.is_array() && !list.empty() ? pick(list) : other);
  } else if (fieldsOf && value.contains("type") && value["type"].is_string()) {
    // A type without listed fields leaves the document as it was.
    if (const auto fields = fieldsOf(value["type"]); !fields.empty()) value[pick(fields)] = other;
  } else {
    value = other;
  }
}

}  // namespace

std::size_t MutateJson(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed,
                       FieldLister fieldsOf) {
  // All choices come from the given seed, so the same input and seed repeat the same change.
  std::minstd_rand random(seed);
  try {
    if (random() % 4 != 0) {
      Json document = ParseJson(AsText(ByteSpan(data, size)));
      ChangeOneValue(document, random, fieldsOf);
      // The data is not touched until the text is known to fit, so the fallback below still gets
      // the original input.
      if (const std::string text = document.dump(); text.size() <= maxSize)
        return text.copy(reinterpret_cast<char*>(data), maxSize);
    }
  } catch (const FormatException&) {
    // It is no JSON any more.
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}

}  // namespace korvane::fuzz
