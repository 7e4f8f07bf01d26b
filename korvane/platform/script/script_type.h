#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "korvane/platform/script/script_object.h"
#include "korvane/platform/script/script_value.h"

namespace korvane::platform {

/// A method of a script class. It lives as long as its domain. What the script throws arrives as a
/// `ScriptException`, or as the host's own error if that is where it began, with the script's frames that it
/// went through added to its trace. A method that the runtime cannot compile, for a member of a bound class
/// that the bindings lack, fails with a `MissingBindingException`.
class ScriptMethod {
 public:
  ScriptMethod(ScriptDomain& domain, void* method);

  /// Calls a method without parameters, and drops its result.
  ///
  /// Both this and `Call` run a virtual or abstract method as the class of `target` overrides it, as C#
  /// would. A target that is not of the method's class, or of a class derived from it, is an
  /// `ArgumentException`; a static method takes any target, and ignores it.
  void Invoke(const ScriptObject& target) const;

  /// An argument or a result that does not fit the script's declaration is a type-cast error. Include
  /// "crossing.h" to call it.
  template <class R = void, class... Args>
  R Call(const ScriptObject& target, Args&&... args) const;

 private:
  /// Checks the target's domain and class, and gives the method that runs for it. `address` is the target's.
  void* Resolve(const ScriptObject& target, void* address) const;
  void* Run(const ScriptObject& target, void** arguments, std::size_t count) const;
  void Run(const ScriptObject& target, const ScriptShape& signature, ScriptFrame& frame) const;

  ScriptDomain& m_Domain;
  void* m_Method;
  void* m_Class;
  std::vector<void*> m_ParameterTypes;
  bool m_IsStatic = false;
  bool m_IsVirtual = false;
  /// Whether `Invoke` may call through the runtime's thunk, which it makes at its first call. The thunk
  /// finds the override by itself.
  bool m_HasThunk = false;
  mutable void* m_Thunk = nullptr;
  /// The class of the last target, by the runtime's table of its methods in this domain, and what runs for
  /// it. A bridge calls its methods on one class only.
  mutable void* m_TargetClass = nullptr;
  mutable void* m_Override = nullptr;
};

/// A class that a domain has loaded. It lives as long as the domain.
class ScriptType {
 public:
  ScriptType(ScriptDomain& domain, void* runtimeClass);

  /// Without namespace or enclosing class.
  const std::string& name() const { return m_Name; }
  /// Such as "Game.Lobby", or "Game.Lobby+Row" for a nested class.
  const std::string& fullName() const { return m_FullName; }
  /// False for a class of the bindings.
  bool isScriptClass() const { return m_IsScriptClass; }

  /// Whether its objects are T's, where T is a bound class or interface. Nothing is constructed.
  template <class T>
  bool Is() const {
    return Is(typeid(T));
  }
  bool Is(const std::type_info& type) const;

  /// Runs the parameterless constructor when there is one. A class that is not the script's own, or that
  /// cannot have instances, is a `ScriptException`.
  ScriptObject Instantiate() const;

  /// Searches the class and then its script base classes; parameter types are not compared. Null when there
  /// is no such method.
  const ScriptMethod* GetMethod(std::string_view name, int parameterCount) const;

 private:
  struct Lookup {
    std::string name;
    int parameterCount;
    std::unique_ptr<ScriptMethod> method;
  };

  ScriptValue AsValue() const;

  ScriptDomain& m_Domain;
  void* m_Class;
  std::string m_Name;
  std::string m_FullName;
  bool m_IsScriptClass;
  mutable std::vector<Lookup> m_Lookups;
};

}  // namespace korvane::platform
