#pragma once

#include <source_location>

#include "korvane/platform/core/base.h"

namespace korvane::fuzz {

// Each fuzzer defines these two.

/// Runs once, before the first input.
void SetUp();
/// Catches the errors that its subject documents: any other is a finding.
void Run(ByteSpan input);

/// Ends the run with a finding unless `condition` holds.
void Check(bool condition, std::source_location where = std::source_location::current());

}  // namespace korvane::fuzz
