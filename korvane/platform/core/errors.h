#pragma once

#include <exception>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

#include "korvane/platform/core/base.h"

namespace korvane::platform {

/// The base of every error that Korvane throws. It knows where it was made and what caused it.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message, std::exception_ptr inner = nullptr,
                     std::source_location where = std::source_location::current());

  const std::exception_ptr& inner() const { return m_Inner; }

  /// The name by which logs call this kind of error: the class's own, unless overridden.
  virtual std::string kind() const;
  virtual std::string trace() const;

  /// Frames through which the error has gone on its way out since it was made, such as those of a script
  /// that it crossed uncaught; the trace lists them after its own. One line to a frame. Main thread only.
  const std::string& passage() const { return m_Passage; }
  void AddPassage(std::string_view frames);

 private:
  std::exception_ptr m_Inner;
  std::source_location m_Where;
  std::string m_Passage;
};

// clang-format off
class TimeoutException : public Exception { using Exception::Exception; };
class ArgumentException : public Exception { using Exception::Exception; };
class FormatException : public Exception { using Exception::Exception; };
class InvalidOperationException : public Exception { using Exception::Exception; };
class IOException : public Exception { using Exception::Exception; };
class MissingObjectException : public Exception { using Exception::Exception; };
/// Ends a cancelled task. It is the one error that is not logged when nobody awaits it.
class OperationCanceledException : public Exception { using Exception::Exception; };
// clang-format on

/// The texts of any caught error, ours or not. The argument defaults to the error being handled.
class Errors {
 public:
  static std::string Message(const std::exception_ptr& error = std::current_exception());
  /// The message of the innermost cause.
  static std::string BaseMessage(const std::exception_ptr& error = std::current_exception());
  /// Kind and message of the error and of each of its causes.
  static std::string Summary(const std::exception_ptr& error = std::current_exception());
  static std::string Trace(const std::exception_ptr& error = std::current_exception());
  /// The summary, then the trace.
  static std::string FullText(const std::exception_ptr& error = std::current_exception());

  /// One line of a trace.
  static std::string TraceLine(const std::source_location& where);

  template <class Kind>
  static bool Is(const std::exception_ptr& error) {
    try {
      if (error) std::rethrow_exception(error);
    } catch (const Kind&) {
      return true;
    } catch (...) {
    }
    return false;
  }
};

}  // namespace korvane::platform
