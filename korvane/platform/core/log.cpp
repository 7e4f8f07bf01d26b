/*
 * Writes each message as one line to standard error, then raises it to the handlers of `onMessage`
 * if the main thread logged it.
 */
#include "korvane/platform/core/log.h"

#include <cstdio>

#include "korvane/platform/core/loop.h"
#include "korvane/platform/core/names.h"

namespace korvane::platform {

void Log::Exception(const std::exception_ptr& error) {
  Write(LogType::Exception, Errors::Summary(error), Errors::Trace(error));
}

void Log::Write(LogType type, const std::string& message, const std::string& trace) {
  std::string line = fmt::format("[{}] {}\n", EnumName(type), message);
  // Only an exception prints its trace; handlers get the trace for every type.
  if (type == LogType::Exception && !trace.empty()) line += trace + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);

  // Read only once the thread is known to be the main one, so it needs no lock.
  static bool s_IsRaising = false;
  if (!MainThread::isCurrent() || s_IsRaising) return;
  s_IsRaising = true;
  // A throwing handler is logged while the flag is still set, so that message is printed but not
  // raised, and the flag is then cleared.
  Guard([&] { onMessage.Invoke(message, trace, type); });
  s_IsRaising = false;
}

void Log::Write(LogType type, fmt::string_view format, fmt::format_args args, std::source_location where) {
  Write(type, fmt::vformat(format, args), Errors::TraceLine(where));
}

}  // namespace korvane::platform
