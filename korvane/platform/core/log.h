#pragma once

#include <fmt/core.h>

#include <source_location>
#include <string>
#include <type_traits>

#include "korvane/platform/core/errors.h"
#include "korvane/platform/core/event.h"

namespace korvane::platform {

enum class LogType { Error, Assert, Warning, Log, Exception };

/// A format text, checked at compile time, together with the place where it stands.
template <class... Args>
struct LogFormat {
  consteval LogFormat(const char* text, std::source_location where = std::source_location::current())
      : text(text), where(where) {}

  fmt::format_string<Args...> text;
  std::source_location where;
};

/// The log. It goes to standard error and may be written from any thread.
class Log {
 public:
  /// Raised for each message logged on the main thread, with its text, trace and type. What a handler
  /// logs itself is not raised again.
  static inline Event<const std::string&, const std::string&, LogType> onMessage;

  template <class... Args>
  static void Info(LogFormat<std::type_identity_t<Args>...> format, Args&&... args) {
    Write(LogType::Log, format.text, fmt::make_format_args(args...), format.where);
  }

  template <class... Args>
  static void Warning(LogFormat<std::type_identity_t<Args>...> format, Args&&... args) {
    Write(LogType::Warning, format.text, fmt::make_format_args(args...), format.where);
  }

  template <class... Args>
  static void Error(LogFormat<std::type_identity_t<Args>...> format, Args&&... args) {
    Write(LogType::Error, format.text, fmt::make_format_args(args...), format.where);
  }

  /// Logs the error, by default the one being handled, with its own trace.
  static void Exception(const std::exception_ptr& error = std::current_exception());

  static void Write(LogType type, const std::string& message, const std::string& trace);

  /// Runs `callback` and logs whatever it lets out.
  template <class F>
  static void Guard(F&& callback) {
    try {
      callback();
    } catch (...) {
      Exception();
    }
  }

 private:
  static void Write(LogType type, fmt::string_view format, fmt::format_args args, std::source_location where);
};

}  // namespace korvane::platform
