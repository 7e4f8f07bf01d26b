#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "korvane/platform/core/errors.h"

namespace korvane::platform {

class ScriptDomain;
class ScriptType;

/// An object of the script's world. The garbage collector leaves it alone for as long as a copy of this
/// handle exists. Using an empty one throws `MissingObjectException`.
class ScriptObject {
 public:
  ScriptObject() = default;
  ScriptObject(std::nullptr_t) {}
  /// `address` is the runtime's own pointer to the object, or null.
  ScriptObject(ScriptDomain& domain, void* address);

  explicit operator bool() const { return m_Handle != nullptr; }

  ScriptDomain& domain() const;
  const ScriptType& type() const;
  /// The object's own text form, which is its class's full name unless the script overrides it.
  std::string ToString() const;

  /// The host's side of the object: its adaptor object, or what it wraps. Null when it is no T.
  template <class T>
  std::shared_ptr<T> As() const {
    return std::static_pointer_cast<T>(As(typeid(T)));
  }

  /// Null when empty. The collector moves objects, so the pointer is good only while it lies on the stack.
  void* address() const;

  /// How many script objects the host keeps alive, in all domains.
  static int liveCount();

  friend bool operator==(const ScriptObject& x, const ScriptObject& y) { return x.address() == y.address(); }

 private:
  struct Handle;

  std::shared_ptr<void> As(const std::type_info& type) const;

  std::shared_ptr<const Handle> m_Handle;
};

/// An error that script code has raised. Should it travel back into the script, it is the same exception
/// object there again.
class ScriptException : public Exception {
 public:
  struct Details {
    /// The full name of the exception's class.
    std::string kind;
    std::string message;
    std::string trace;
    ScriptObject thrown;
  };

  explicit ScriptException(Details details, std::exception_ptr inner = nullptr)
      : Exception(details.message, std::move(inner)), m_Details(std::move(details)) {}

  std::string kind() const override { return m_Details.kind; }
  std::string trace() const override { return m_Details.trace; }
  /// Empty for a mismatch that the host noticed before any script code ran.
  const ScriptObject& thrown() const { return m_Details.thrown; }

 private:
  Details m_Details;
};

/// A method of the script that the runtime could not compile, because it calls a member of a bound class that
/// these bindings lack: the script was built against those of another build. Its inner error is the
/// runtime's.
class MissingBindingException : public MissingObjectException {
 public:
  using MissingObjectException::MissingObjectException;
};

}  // namespace korvane::platform
