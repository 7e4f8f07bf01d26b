#include "fuzz/fuzzer.h"

#include <sanitizer/common_interface_defs.h>

#include <cstdlib>

#include "korvane/platform/core/errors.h"

void korvane::fuzz::Check(bool condition, std::source_location where) {
  if (condition) return;
  // Standard error is closed to keep the log out of the way; the sanitizers' own channel is not.
  __sanitizer_report_error_summary(("A check failed\n" + Errors::TraceLine(where)).c_str());
  std::abort();
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  korvane::fuzz::SetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korvane::fuzz::Run({data, size});
  return 0;
}
