// Errors on their way across the boundary. One that comes back to where it began is itself again.

#include <algorithm>

#include "korvane/platform/script/runtime.h"

namespace korvane::platform {
namespace {

using Runtime = ScriptDomain::Runtime;

struct StandardError {
  bool (*matches)(const std::exception_ptr& error);
  const char* managedClass;
};

constexpr StandardError kStandardErrors[] = {
    {&Errors::Is<TimeoutException>, "System.TimeoutException"},
    {&Errors::Is<ArgumentException>, "System.ArgumentException"},
    {&Errors::Is<FormatException>, "System.FormatException"},
    {&Errors::Is<InvalidOperationException>, "System.InvalidOperationException"},
    {&Errors::Is<IOException>, "System.IO.IOException"},
    {&Errors::Is<MissingObjectException>, "Korvane.MissingObjectException"},
    {&Errors::Is<OperationCanceledException>, "System.OperationCanceledException"},
    {&Errors::Is<std::out_of_range>, "System.IndexOutOfRangeException"},
};

std::string ManagedClassOf(const std::exception_ptr& error, const ScriptApi* api) {
  for (std::size_t i = 0; api && i < api->classes().size(); ++i) {
    const BoundClass& type = api->classes()[i];
    if (type.isError && type.isError(error)) return type.fullName;
  }
  for (const StandardError& standard : kStandardErrors) {
    if (standard.matches(error)) return standard.managedClass;
  }
  return "System.Exception";
}

/// A thunk's frame stands below the frames of the method that it called, at the end of the trace or, where
/// the error was thrown again, before "--- End of stack trace from previous location ...".
std::string WithoutThunks(std::string_view trace) {
  constexpr std::string_view kThunkFrame = "  at (wrapper native-to-managed) ";
  std::string kept;
  for (std::size_t start = 0; start < trace.size();) {
    const std::size_t end = std::min(trace.find('\n', start), trace.size() - 1) + 1;
    if (const std::string_view line = trace.substr(start, end - start); !line.starts_with(kThunkFrame)) {
      kept += line;
    }
    start = end;
  }
  if (!trace.ends_with('\n') && kept.ends_with('\n')) kept.pop_back();
  return kept;
}

/// Whether the runtime refused to compile a method of the script for a member of a bound class that it calls,
/// by its text, such as "Method not found: void Korvane.Animator.Rewind()".
bool NamesAMissingBinding(std::string_view kind, std::string_view message, const ScriptApi* api) {
  constexpr std::string_view kNotFound = "Method not found: ";
  if (!api || kind != "System.MissingMethodException" || !message.starts_with(kNotFound)) return false;
  std::string_view member = message.substr(kNotFound.size());
  member = member.substr(0, member.find('('));
  member.remove_prefix(member.rfind(' ') + 1);
  std::size_t dot = member.rfind('.');
  if (dot == std::string_view::npos) return false;
  if (dot > 0 && member[dot - 1] == '.') --dot;  // A constructor: "Korvane.Animator..ctor".
  const std::string_view owner = member.substr(0, dot);
  return std::ranges::any_of(api->classes(), [&](const BoundClass& type) { return type.fullName == owner; });
}

/// The frames of the script through which an error of the host's went: the first of a trace are those of the
/// doorway through which it entered, where the host's own frames stand.
std::string_view ScriptPassage(std::string_view trace) {
  constexpr std::string_view kDoorway = "  at Korvane.Interop.Native.";
  while (trace.starts_with(kDoorway)) {
    const std::size_t end = trace.find('\n');
    trace.remove_prefix(end == std::string_view::npos ? trace.size() : end + 1);
  }
  return trace;
}

}  // namespace

void ThrowInvalidCast(const std::string& message) {
  throw ScriptException({.kind = "System.InvalidCastException", .message = message});
}

MonoObject* Runtime::ToScriptError(const std::exception_ptr& error) {
  std::string managedClass = ManagedClassOf(error, api);
  std::exception_ptr inner;
  try {
    std::rethrow_exception(error);
  } catch (const ScriptException& script) {
    const ScriptObject& thrown = script.thrown();
    if (thrown && &thrown.domain() == &owner) return static_cast<MonoObject*>(thrown.address());
    if (!thrown) managedClass = script.kind();
  } catch (const Exception& ours) {
    inner = ours.inner();
  } catch (...) {
    // It has no cause to pass on.
  }

  Marshal marshal(owner);
  const ScriptFrame details{marshal.PackText(managedClass), marshal.PackText(Errors::Message(error)),
                            ScriptValue{inner ? ToScriptError(inner) : nullptr},
                            WrapHelper(std::make_shared<std::exception_ptr>(error))};
  return static_cast<MonoObject*>(Call(HostCall::NewError, details)[0].reference);
}

std::exception_ptr Runtime::ToHostError(MonoObject* error) {
  const ScriptFrame details = Call(HostCall::DescribeError, {ScriptValue{error}});
  const ScriptValue &origin = details[0], &kind = details[1], &message = details[2], &trace = details[3],
                    &inner = details[4], &isCancellation = details[5];

  if (const WrapperCell* cell = CellOf(origin.reference); cell && cell->isAlive()) {
    const std::exception_ptr& made = *static_cast<std::exception_ptr*>(cell->ref.pointer);
    try {
      std::rethrow_exception(made);
    } catch (Exception& ours) {
      // It is the host's error again, and its trace tells where in the script it went meanwhile.
      ours.AddPassage(ScriptPassage(WithoutThunks(Marshal::UnpackText(trace))));
    } catch (...) {
      // Other errors carry no trace.
    }
    return made;
  }
  if (isCancellation.integers[0]) {
    return std::make_exception_ptr(OperationCanceledException(Marshal::UnpackText(message)));
  }
  ScriptException::Details thrown{Marshal::UnpackText(kind),
                                  Marshal::UnpackText(message),
                                  WithoutThunks(Marshal::UnpackText(trace)),
                                  {owner, error}};
  const bool needsBindings = NamesAMissingBinding(thrown.kind, thrown.message, api);
  std::exception_ptr made = std::make_exception_ptr(ScriptException(
      std::move(thrown), inner.reference ? ToHostError(static_cast<MonoObject*>(inner.reference)) : nullptr));
  if (!needsBindings) return made;
  return std::make_exception_ptr(MissingBindingException(
      "A script needs bindings that this program lacks, as it was built against those of another build.",
      made));
}

}  // namespace korvane::platform
