/*
 * Keeps the registry of what the host exposes to scripts: classes, members, and the shapes of the
 * values that cross. Binding code opens a class, then adds bases and members to it, and each
 * member brings in the shapes that its signature mentions. Classes, members and shapes are
 * numbered by position, and pointers to the class and member entries are kept, so entries must
 * stay in place and in order. The naming methods turn shapes into C# type names, which the
 * fingerprint combines with the numbering.
 */
#include "korvane/platform/script/script_api.h"

#include <fmt/format.h>

#include <algorithm>

#include "korvane/platform/script/binding.h"

namespace korvane::platform {
namespace {

using Kind = ScriptShape::Kind;

bool IsEngineRoot(const std::type_info& type) {
  return type == typeid(Object) || type == typeid(Component) || type == typeid(Asset);
}

}  // namespace

ScriptApi::ScriptApi() {
  Class<Object>();
  Class<Component>();
  Class<Asset>();
  Crosses<bool>();
  Crosses<int>();
  Crosses<std::int64_t>();
  Crosses<float>();
  Crosses<double>();
  Crosses<std::string>();
  Crosses<ScriptObject>();
  Crosses<Action<>>();
  Crosses<Task<>>();
  Crosses<Task<int>>();
}

// With no type to look up, opening a name that is already bound returns that class, so static
// members can be added to it from several places.
ClassBinding<void> ScriptApi::StaticClass(std::string name) {
  return {*this, Open(BoundClass::Kind::Static, std::move(name), nullptr)};
}

const BoundClass* ScriptApi::Find(const std::type_info& type) const {
  const auto found = m_ByType.find(type);
  return found == m_ByType.end() ? nullptr : found->second;
}

const BoundClass& ScriptApi::Require(const std::type_info& type) const {
  if (const BoundClass* bound = Find(type)) return *bound;
  throw InvalidOperationException(fmt::format("The type {} has no script binding.", SimpleTypeName(type)));
}

// Shapes are matched by address, not by content.
int ScriptApi::IndexOf(const ScriptShape& shape) const {
  const auto found = m_ShapeIndices.find(&shape);
  if (found != m_ShapeIndices.end()) return found->second;
  throw InvalidOperationException(fmt::format("No script binding mentions the type {}.", NameOf(shape)));
}

std::string ScriptApi::NameOf(const ScriptShape& shape) const {
  const auto part = [&](int index) { return NameOf(*shape.parts[index]); };
  switch (shape.kind) {
    case Kind::Enum:
    case Kind::Class:
      return Require(*shape.type).fullName;
    case Kind::Optional: {
      const ScriptShape& inner = *shape.parts[0];
      // Only a C# value type takes the "?", as a reference can be null already. The comparison
      // relies on the order of `Kind`: whatever is declared up to `Vector` must be a value type.
      const bool isRecord =
          inner.kind == Kind::Class && Require(*inner.type).kind == BoundClass::Kind::Record;
      const bool isValue = isRecord || inner.kind <= Kind::Vector || inner.kind == Kind::Enum;
      return part(0) + (isValue ? "?" : "");
    }
    case Kind::List:
      return part(0) + "[]";
    case Kind::SharedList:
      // The part is itself a list, so the element's name lies two levels down.
      return fmt::format("IList<{}>", NameOf(*shape.parts[0]->parts[0]));
    case Kind::Map:
      return fmt::format("Dictionary<{}, {}>", part(0), part(1));
    case Kind::Task:
      return shape.parts[0]->kind == Kind::Void ? "Task" : fmt::format("Task<{}>", part(0));
    case Kind::Callback:
      return CallbackName(shape);
    default:
      return shape.name;
  }
}

// The first part is the result and the rest are parameters. Without a name, a parameter A and a
// result R give `System.Func<A, R>`, and no parameters with a void result give plain
// `System.Action`.
std::string ScriptApi::CallbackName(const ScriptShape& shape) const {
  std::vector<std::string> arguments;
  for (const ScriptShape* parameter : shape.parts.subspan(1)) arguments.push_back(NameOf(*parameter));

  std::string name = shape.name;
  if (name.empty()) {
    const bool isAction = shape.parts[0]->kind == Kind::Void;
    name = isAction ? "System.Action" : "System.Func";
    if (!isAction) arguments.push_back(NameOf(*shape.parts[0]));
  } else if (name.ends_with("<>")) {
    name.resize(name.size() - 2);
    // Its two parameters share one type argument.
    if (name == "System.Comparison") arguments.pop_back();
  } else {
    return name;
  }
  return arguments.empty() ? name : fmt::format("{}<{}>", name, fmt::join(arguments, ", "));
}

// Order counts as much as content, because the two sides refer to classes and members by number.
std::string ScriptApi::Fingerprint() const {
  std::string text;
  for (const BoundClass& type : m_Classes) text += type.fullName + ';';
  for (const ScriptShape* shape : m_Shapes) text += NameOf(*shape) + ';';
  for (const BoundMember& member : m_Members) {
    text += fmt::format("{} {} {} {} {};", member.owner->index, static_cast<int>(member.kind),
                        member.isStatic, member.name, NameOf(*member.signature));
  }
  return fmt::format("{:016x}", std::hash<std::string>()(text));
}

BoundClass& ScriptApi::Open(BoundClass::Kind kind, std::string name, const std::type_info* type) {
  if (type && m_ByType.contains(*type)) return *m_ByType[*type];

  const auto named = [&](const std::string& fullName) {
    return std::ranges::find(m_Classes, fullName, &BoundClass::fullName);
  };
  // A dotted name whose first part is a bound class is taken as nested: "A.B" becomes
  // "Korvane.A.B" if "Korvane.A" is known, and otherwise stays as it is. The outer class must
  // therefore be opened first.
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos || named("Korvane." + name.substr(0, dot)) != m_Classes.end()) {
    name.insert(0, "Korvane.");
  }
  if (const auto same = named(name); same != m_Classes.end()) {
    if (!type) return *same;
    throw ArgumentException(fmt::format("Two types are bound as {}.", name));
  }

  BoundClass& bound = m_Classes.emplace_back(kind, std::move(name), type, static_cast<int>(m_Classes.size()));
  if (type) m_ByType[*type] = &bound;
  return bound;
}

// Keeps at most one engine object among the bases. A root such as `Component` gives way to a
// later, more specific base; a specific one stays, whatever follows.
void ScriptApi::AddBase(BoundClass& type, const BoundClass::Base& base) {
  for (BoundClass::Base& known : type.bases) {
    if (*known.type == *base.type) return;
    if (!known.isEngineObject || !base.isEngineObject) continue;
    // A class that is bound in two places needs to name its base in only one of them.
    if (IsEngineRoot(*known.type)) known = base;
    return;
  }
  type.bases.push_back(base);
}

void ScriptApi::AddMember(BoundClass& owner, BoundMember::Kind kind, bool isStatic,
                          const ScriptShape* signature, BoundMember::Thunk thunk, const void* target,
                          std::size_t targetSize, const char* name,
                          std::initializer_list<const char*> parameters) {
  BoundMember& member = m_Members.emplace_back(kind, isStatic, signature, thunk);
  // The thunk gets these bytes back as its target, so they must be trivially copyable and fit the
  // member's buffer.
  std::memcpy(member.target.data(), target, targetSize);
  member.name = name;
  member.parameters.assign(parameters.begin(), parameters.end());
  member.owner = &owner;
  // `Dispatch` is called with this id, which indexes the member list.
  member.id = static_cast<int>(m_Members.size()) - 1;
  owner.members.push_back(&member);
  for (const ScriptShape* part : signature->parts) AddShape(*part);
}

void ScriptApi::AddShape(const ScriptShape& shape) {
  // Registering before descending ends the recursion for a shape already seen. A new list gets n,
  // and its new element type n + 1.
  if (!m_ShapeIndices.try_emplace(&shape, static_cast<int>(m_Shapes.size())).second) return;
  m_Shapes.push_back(&shape);
  for (const ScriptShape* part : shape.parts) AddShape(*part);
}

}  // namespace korvane::platform
