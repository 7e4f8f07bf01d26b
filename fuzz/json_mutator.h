#pragma once

#include <string>
#include <vector>

#include "korvane/platform/core/base.h"

namespace korvane::fuzz {

/// The names of the fields that an object with this "type" may have.
using FieldLister = std::vector<std::string> (*)(const std::string& type);

/// The body of an `LLVMFuzzerCustomMutator`. Random bytes seldom leave JSON well formed, so most of the time
/// this changes a value instead, and the input gets past the parser. Gives the new size.
std::size_t MutateJson(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed,
                       FieldLister fieldsOf = nullptr);

}  // namespace korvane::fuzz
