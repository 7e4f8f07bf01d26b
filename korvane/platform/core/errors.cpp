/*
 * Builds the texts of an error out of its exception pointer. Inspect rethrows the pointer to learn
 * the type and copies what it finds into a Details; the functions of Errors format that and follow
 * the causes by recursion. An error that is not a Korvane Exception has neither trace nor cause
 * here, so it ends the chain.
 */
#include "korvane/platform/core/errors.h"

#include <fmt/core.h>

#include "korvane/platform/core/names.h"

namespace korvane::platform {
namespace {

struct Details {
  std::string kind;
  std::string message;
  std::string trace;
  std::exception_ptr inner;
};

// A null pointer gives empty details, so its message and trace are empty too. The handler for
// Exception must stay ahead of the one for std::exception, its base, which would otherwise catch
// it and lose the trace and the cause.
Details Inspect(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
    return {};
  } catch (const Exception& ours) {
    const std::string own = ours.trace();
    const std::string& passage = ours.passage();
    return {ours.kind(), ours.what(), own.empty() || passage.empty() ? own + passage : own + "\n" + passage,
            ours.inner()};
  } catch (const std::exception& standard) {
    return {SimpleTypeName(typeid(standard)), standard.what()};
  } catch (...) {
    return {"Exception", "An error of an unknown kind."};
  }
}

}  // namespace

Exception::Exception(const std::string& message, std::exception_ptr inner, std::source_location where)
    : std::runtime_error(message), m_Inner(std::move(inner)), m_Where(where) {}

// typeid of the dereferenced object gives the class that was thrown, not Exception, so a derived
// class needs no override to get its own name.
std::string Exception::kind() const { return SimpleTypeName(typeid(*this)); }

std::string Exception::trace() const { return Errors::TraceLine(m_Where); }

void Exception::AddPassage(std::string_view frames) {
  // The same passage may be told more than once, by each who learns of the error's way.
  if (frames.empty() || m_Passage.ends_with(frames)) return;
  if (!m_Passage.empty()) m_Passage += '\n';
  m_Passage += frames;
}

std::string Errors::Message(const std::exception_ptr& error) { return Inspect(error).message; }

std::string Errors::BaseMessage(const std::exception_ptr& error) {
  const Details details = Inspect(error);
  return details.inner ? BaseMessage(details.inner) : details.message;
}

std::string Errors::Summary(const std::exception_ptr& error) {
  const Details details = Inspect(error);
  const std::string own = details.kind + ": " + details.message;
  return details.inner ? own + " ---> " + Summary(details.inner) : own;
}

// The trace of the innermost cause comes first and that of the outermost error last, the reverse
// of the order in Summary.
std::string Errors::Trace(const std::exception_ptr& error) {
  const Details details = Inspect(error);
  const std::string cause = details.inner ? Trace(details.inner) : "";
  return cause.empty() ? details.trace : cause + "\n" + details.trace;
}

std::string Errors::FullText(const std::exception_ptr& error) {
  const std::string trace = Trace(error);
  return trace.empty() ? Summary(error) : Summary(error) + "\n" + trace;
}

std::string Errors::TraceLine(const std::source_location& where) {
  // Traces are uploaded, so they leave out the folders of whoever built the game.
  const std::string_view file = where.file_name();
  return fmt::format("  at {} ({}:{})", where.function_name(), file.substr(file.rfind('/') + 1),
                     where.line());
}

}  // namespace korvane::platform
