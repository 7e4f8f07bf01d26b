#pragma once

// For this folder's sources only: it brings in the runtime's headers.

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <unordered_map>
#include <unordered_set>

#include "korvane/platform/script/script_api.h"
#include "korvane/platform/script/script_domain.h"

namespace korvane::platform {

/// The static methods of the C# class `Host`, by name. Each takes one frame.
enum class HostCall {
  Attach,
  InstallContext,
  Fingerprint,
  Load,
  Pump,
  Collect,
  FindType,
  DescribeType,
  Instantiate,
  FindMethod,
  ClassOf,
  ToText,
  Box,
  Unbox,
  CallFunction,
  NewError,
  DescribeError,
  NewPromise,
  Settle,
  Watch,
  FindLink,
  Link,
  NewToken,
  Cancel,
};

/// The host's end of one C# wrapper. The wrapper owns it: it goes some time after the wrapper was collected.
struct WrapperCell {
  using Key = std::pair<const void*, const void*>;

  /// An object that has no owner and no lifeline can be used only while it is lent.
  bool isHeld() const { return ref.lifeline ? !ref.lifeline->expired() : ref.owner != nullptr; }
  bool isAlive() const { return loans > 0 || isHeld(); }

  HostRef ref;
  /// What `ref` points to. Null for the host's own helpers, such as functions and errors.
  const BoundClass* type = nullptr;
  Key key;
  std::uint32_t weakHandle = 0;
  int loans = 0;
};

struct ScriptDomain::Runtime {
  Runtime(ScriptDomain& owner, const std::filesystem::path& apiAssembly);

  /// Makes this the domain that the runtime works in. Throws off the main thread.
  void Enter();
  /// Throws before the bindings are applied.
  const ScriptApi& bindings() const;
  void Apply(const ScriptApi& api);

  /// Lets script functions be handed over in this shape.
  void Admit(const ScriptShape& shape) { admittedShapes.insert(&shape); }
  bool IsAdmitted(const ScriptShape& shape) const { return admittedShapes.contains(&shape); }
  void AddAdaptor(std::unique_ptr<ScriptAdaptor> adaptor) { adaptors.push_back(std::move(adaptor)); }

  /// Call `Enter` first.
  void* Invoke(MonoMethod* method, void* target, void** arguments) {
    MonoObject* error = nullptr;
    void* result = mono_runtime_invoke(method, target, arguments, &error);
    if (error) std::rethrow_exception(ToHostError(error));
    return result;
  }
  ScriptFrame Call(HostCall call, ScriptFrame frame = {});

  const ScriptType& TypeOf(MonoClass* runtimeClass);
  /// Null when there is no such type.
  const ScriptType* FindType(const std::string& fullName);
  MonoClass* ClassOf(const BoundClass& type);

  // Wrappers (wrappers.cpp).

  /// The one wrapper of an object.
  ScriptValue Wrap(const BoundClass& type, HostRef ref, const HostIdentity& identity);
  /// A wrapper that only keeps something of the host's alive.
  ScriptValue WrapHelper(std::shared_ptr<void> helper);
  /// Null for a script object that wraps nothing.
  WrapperCell* CellOf(void* object) const;
  /// Throws for anything but a live wrapper.
  HostRef HelperOf(void* object) const;
  /// Null when `type` is no `wanted`.
  void* Upcast(const BoundClass& type, void* pointer, const std::type_info& wanted) const;
  /// Null when no adaptor for `type` is registered.
  std::shared_ptr<void> Adapt(void* object, const std::type_info& type);
  /// Moves the cell of `fresh` to a wrapper that is being constructed.
  void Adopt(void* wrapper, void* fresh);
  void Release(WrapperCell* cell);
  void DropHostObjects();
  int wrapperCount() const { return static_cast<int>(cells.size()); }

  /// Plain objects lent to the script for a call into it. `EndLoans` ends those lent since the count was
  /// `earlier`.
  std::size_t loanCount() const { return loans.size(); }
  void EndLoans(std::size_t earlier);

  // Errors (script_errors.cpp).

  MonoObject* ToScriptError(const std::exception_ptr& error);
  /// The trace leaves out the frames of methods' thunks, which the host's other ways in do not have: the
  /// script's own frames are the same whichever way it was called.
  std::exception_ptr ToHostError(MonoObject* error);

  ScriptDomain& owner;
  MonoDomain* domain = nullptr;
  /// Of the script's arrays of values.
  MonoClass* valueClass = nullptr;

 private:
  struct KeyHash {
    std::size_t operator()(const WrapperCell::Key& key) const { return std::hash<const void*>()(key.first); }
  };

  struct Adapted {
    const std::type_info* type;
    /// Weak, like `object`: the adaptor object's own handle is what keeps the script object.
    std::uint32_t weakHandle;
    std::weak_ptr<void> object;
  };

  MonoClass* wrapperClass = nullptr;
  std::uint32_t cellOffset = 0;
  std::vector<MonoMethod*> hostCalls;

  const ScriptApi* api = nullptr;
  std::vector<MonoClass*> boundClasses;
  std::unordered_set<const ScriptShape*> admittedShapes;
  std::vector<std::unique_ptr<ScriptAdaptor>> adaptors;

  std::unordered_map<MonoClass*, ScriptType> types;
  std::unordered_map<std::string, const ScriptType*> typesByName;

  std::unordered_map<WrapperCell*, std::unique_ptr<WrapperCell>> cells;
  std::unordered_map<WrapperCell::Key, WrapperCell*, KeyHash> cellsByObject;
  std::vector<WrapperCell*> loans;
  /// By the script object's identity hash.
  std::unordered_multimap<unsigned, Adapted> adapted;
  std::size_t adaptedAfterSweep = 0;

  ScriptValue NewWrapper(MonoClass* runtimeClass, WrapperCell cell);
  const BoundClass& MostDerived(const BoundClass& type, void*& pointer) const;
};

/// A type-cast error that the host has noticed.
[[noreturn]] void ThrowInvalidCast(const std::string& message);

}  // namespace korvane::platform
