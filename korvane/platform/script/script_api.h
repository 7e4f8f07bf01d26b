#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "korvane/platform/core/names.h"
#include "korvane/platform/script/marshal.h"

namespace korvane::platform {

template <class T>
class ClassBinding;

/// One way for the script to call the host: a method, or one accessor of a property.
struct BoundMember {
  enum class Kind { Method, Extension, Constructor, Getter, Setter, Event };
  /// `target` leads to the bits of the bound function or field.
  using Thunk = void (*)(const void* target, Marshal& marshal, void* self, ScriptFrame& frame);

  Kind kind;
  bool isStatic;
  const ScriptShape* signature;
  Thunk thunk;
  std::array<std::uintptr_t, 2> target{};
  std::string name;
  /// As C# spells them after the type: "delay", "loop = false".
  std::vector<std::string> parameters;
  const BoundClass* owner = nullptr;
  int id = 0;
  bool isField = false;
  bool isInternal = false;
  /// A line for the reference of the script API, where the name and signature do not say enough.
  std::string summary;
};

/// A type that the script knows by name.
struct BoundClass {
  enum class Kind { Class, Static, Interface, Record, Enum, Error };

  struct Base {
    const std::type_info* type;
    bool isEngineObject;
    void* (*up)(void* derived);
    /// Gives null for an object of another class. It is null itself when the base is not polymorphic.
    void* (*down)(void* base);
  };

  Kind kind;
  /// With its namespace.
  std::string fullName;
  const std::type_info* type = nullptr;
  int index = 0;
  std::vector<Base> bases;
  std::vector<BoundMember*> members;
  /// Base types and members that are written in C#.
  std::vector<std::string> managedBases;
  std::vector<std::string> code;
  std::vector<std::pair<std::string, std::int64_t>> enumMembers;
  bool isInheritable = false;
  std::string summary;

  bool (*isInstance)(Object& object) = nullptr;
  std::shared_ptr<void> (*newRecord)() = nullptr;
  bool (*isError)(const std::exception_ptr& error) = nullptr;
};

/// All that a script can reach of the host. The generator writes C# from it, and a domain dispatches the
/// script's calls by it. Include "binding.h" to fill one; docs/scripting.md shows how.
///
/// A name without a dot lies in the namespace `Korvane`. "A.B" is nested when `A` is bound, and otherwise
/// lies in the namespace `A`. Binding a type again adds to it, and the order of types does not matter.
class ScriptApi {
 public:
  ScriptApi();
  ScriptApi(ScriptApi&&) = default;

  /// A class that the script holds by reference. `Bases` are its bound base class and interfaces; an engine
  /// object without any derives from `Component`, `Asset` or `Object`.
  template <class T, class... Bases>
  ClassBinding<T> Class(std::string name = TypeName<T>());
  template <class T>
  ClassBinding<T> Interface(std::string name = TypeName<T>());
  /// A struct that crosses as a copy of its bound fields.
  template <class T>
  ClassBinding<T> Record(std::string name = TypeName<T>());
  /// A home for static members and extension methods.
  ClassBinding<void> StaticClass(std::string name);

  /// `more` names the members that `EnumMembers` cannot see.
  template <class E>
  void Enum(std::string name = TypeName<E>(), std::initializer_list<EnumMember<E>> more = {});
  /// An exception class of its own for errors of this kind. `base` is a C# exception class.
  template <class E>
  void Error(std::string name = TypeName<E>(), std::string base = "System.Exception");
  /// Prepares for T as an argument or result of `ScriptMethod::Call`, where no bound member mentions it.
  template <class T>
  void Crosses();

  const std::deque<BoundClass>& classes() const { return m_Classes; }
  const std::deque<BoundMember>& members() const { return m_Members; }
  const std::vector<const ScriptShape*>& shapes() const { return m_Shapes; }

  /// Null for a type that is not bound.
  const BoundClass* Find(const std::type_info& type) const;
  /// These throw `InvalidOperationException` for what the bindings do not know.
  const BoundClass& Require(const std::type_info& type) const;
  int IndexOf(const ScriptShape& shape) const;

  /// The type as C# spells it.
  std::string NameOf(const ScriptShape& shape) const;
  /// Differs between two sets of bindings whose generated code could not stand in for each other.
  std::string Fingerprint() const;

 private:
  template <class>
  friend class ClassBinding;

  BoundClass& Open(BoundClass::Kind kind, std::string name, const std::type_info* type);
  static void AddBase(BoundClass& type, const BoundClass::Base& base);
  void AddMember(BoundClass& owner, BoundMember::Kind kind, bool isStatic, const ScriptShape* signature,
                 BoundMember::Thunk thunk, const void* target, std::size_t targetSize, const char* name,
                 std::initializer_list<const char*> parameters);
  void AddShape(const ScriptShape& shape);
  std::string CallbackName(const ScriptShape& shape) const;

  std::deque<BoundClass> m_Classes;
  std::deque<BoundMember> m_Members;
  std::vector<const ScriptShape*> m_Shapes;
  std::unordered_map<std::type_index, BoundClass*> m_ByType;
  std::unordered_map<const ScriptShape*, int> m_ShapeIndices;
};

}  // namespace korvane::platform
