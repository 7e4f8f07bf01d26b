#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "korvane/platform/async/cancellation.h"
#include "korvane/platform/core/delegate.h"
#include "korvane/platform/script/script_adaptor.h"
#include "korvane/platform/script/script_value.h"

namespace korvane::platform {

struct BoundClass;
struct WrapperCell;

/// A host object as the script holds it: by sharing it, by watching whoever owns it, or both.
struct HostRef {
  void* pointer = nullptr;
  std::shared_ptr<const void> owner;
  std::optional<Lifeline> lifeline;
};

/// What an object really is, whatever the type of the pointer to it.
struct HostIdentity {
  const void* address;
  const std::type_info* type;
  const ScriptAdaptorObject* adaptor = nullptr;
};

/// The `T` of a generic method. A bound function with a parameter of this type is generic in C#, and the
/// objects in its result are handed out as `T`.
struct TypeArgument {
  /// Without namespace.
  std::string name;
  /// Null for a class of the script's own.
  const BoundClass* bound = nullptr;

  bool IsInstance(Object& object) const;
};

/// What a `std::any` holds when the script's value was a collection. Besides these it may be empty, or hold
/// a `bool`, `std::int64_t`, `double`, `std::string` or `ScriptObject`.
using AnyList = std::vector<std::any>;
using AnyMap = std::vector<std::pair<std::string, std::any>>;

/// Carries the values of one call across the boundary. All that needs the runtime is here, so that the
/// templates of "crossing.h" stay thin.
class Marshal {
 public:
  using HostFunction = std::function<void(Marshal&, ScriptFrame&)>;
  using Copier = std::shared_ptr<void> (*)(const void* original);

  /// For a call into the script: plain objects that cross by reference are lent until this is destroyed.
  explicit Marshal(ScriptDomain& domain);
  /// For a call out of it: a plain object that is returned by reference lasts as long as `target` does.
  Marshal(ScriptDomain& domain, const HostRef& target) : m_Domain(domain), m_Target(&target) {}
  Marshal(const Marshal&) = delete;
  ~Marshal();

  ScriptDomain& domain() const { return m_Domain; }

  ScriptValue PackText(std::string_view text);
  /// Null is the empty text, and no bytes.
  static std::string UnpackText(const ScriptValue& value);
  ScriptValue PackBytes(ByteSpan bytes);
  static Bytes UnpackBytes(const ScriptValue& value);

  ScriptValue NewList(std::size_t size);
  static void SetItem(const ScriptValue& list, std::size_t index, const ScriptValue& item);
  /// Good while `list` lies on the stack.
  static std::span<const ScriptValue> Items(const ScriptValue& list);
  /// A script object in the form that values of `shape` cross in, as if it had been passed to the host.
  ScriptValue Read(const ScriptObject& object, const ScriptShape& shape);

  ScriptValue PackScriptObject(const ScriptObject& object);
  ScriptValue PackObject(const Object* object);
  /// Without an owner and a lifeline, `ref` is lent or tied to the call's target.
  ScriptValue PackClass(const ScriptShape& shape, HostRef ref, const HostIdentity& identity);
  ScriptValue PackCopy(const ScriptShape& shape, const void* original, Copier copy);
  /// Its pointer is null for null and for a destroyed object.
  HostRef UnpackClass(const ScriptShape& shape, const ScriptValue& value);
  /// Throws `ArgumentException` for null and `MissingObjectException` for a destroyed object.
  void* UnpackRequired(const ScriptShape& shape, const ScriptValue& value, HostRef& keep);
  /// Throws `InvalidOperationException` for an object that the script has only on loan.
  HostRef UnpackKept(const ScriptShape& shape, const ScriptValue& value);

  ScriptValue PackFunction(HostFunction function);
  /// Throws `InvalidOperationException` when the domain has no registration for `shape`.
  DelegateId AdmitFunction(const ScriptShape& shape, const ScriptValue& value);
  void CallFunction(const ScriptObject& function, ScriptFrame& frame);

  ScriptObject NewPromise();
  void Settle(const ScriptObject& promise, const ScriptValue& result, const std::exception_ptr& error);
  /// Calls `settle` on the main thread once the script's task has ended.
  void Watch(const ScriptValue& task,
             std::function<void(Marshal&, const ScriptValue& result, std::exception_ptr error)> settle);

  ScriptValue PackToken(const CancellationToken& token);
  CancellationToken UnpackToken(const ScriptValue& value);

  ScriptValue PackAny(const std::any& value);
  std::any UnpackAny(const ScriptValue& value);

  TypeArgument UnpackTypeArgument(const ScriptValue& value);

 private:
  ScriptValue PackRecord(const BoundClass& type, const void* record);

  ScriptDomain& m_Domain;
  const HostRef* m_Target = nullptr;
  std::size_t m_EarlierLoans = 0;
};

}  // namespace korvane::platform
