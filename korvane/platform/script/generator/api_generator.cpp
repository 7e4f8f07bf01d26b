#include "korvane/platform/script/generator/api_generator.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "korvane/platform/core/files.h"

namespace korvane::platform {
namespace {

using Shape = ScriptShape::Kind;
using Member = BoundMember::Kind;
using Class = BoundClass::Kind;
using Texts = std::vector<std::string>;

constexpr const char* kPreamble = R"(// Generated from the host's bindings. Do not edit.

using System.Collections.Generic;
using System.Threading.Tasks;
using Korvane;
using Korvane.Interop;
)";

std::string Join(const Texts& texts) { return fmt::format("{}", fmt::join(texts, ", ")); }

/// A C# string literal.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

/// Takes "A.B.C" apart into "A.B" and "C".
std::pair<std::string, std::string> SplitName(const std::string& fullName) {
  const std::size_t dot = fullName.rfind('.', fullName.find('<'));
  if (dot == std::string::npos) return {"Korvane", fullName};
  return {fullName.substr(0, dot), fullName.substr(dot + 1)};
}

bool IsGeneric(const BoundMember& member) {
  return std::ranges::count(member.signature->parts, Shape::TypeArgument, &ScriptShape::kind) > 0;
}

class Writer {
 public:
  explicit Writer(const ScriptApi& api) : m_Api(api) {}

  std::string Write() {
    m_Text = kPreamble;
    for (const BoundClass& type : m_Api.classes()) WriteType(type);
    WriteCallbackTypes();
    WriteBindings();
    return std::move(m_Text);
  }

 private:
  template <class... Args>
  void Line(fmt::format_string<Args...> format, Args&&... args) {
    m_Text += fmt::format(format, std::forward<Args>(args)...) + '\n';
  }

  std::string Name(const ScriptShape& shape) const { return m_Api.NameOf(shape); }

  /// A parameter takes any collection, where a result is an array or a dictionary.
  std::string ParameterName(const ScriptShape& shape) const {
    if (shape.kind == Shape::List) return fmt::format("IEnumerable<{}>", Name(*shape.parts[0]));
    return (shape.kind == Shape::Map ? "I" : "") + Name(shape);
  }

  std::string Packer(const ScriptShape& shape) const {
    return fmt::format("Bindings.Pack{}", m_Api.IndexOf(shape));
  }
  std::string Unpacker(const ScriptShape& shape) const {
    return fmt::format("Bindings.Unpack{}", m_Api.IndexOf(shape));
  }

  // Types.

  void WriteType(const BoundClass& type) {
    const auto [scope, name] = SplitName(type.fullName);
    const auto outer = std::ranges::find(m_Api.classes(), scope, &BoundClass::fullName);
    const bool isNested = outer != m_Api.classes().end();
    Line("\nnamespace {} {{", isNested ? SplitName(scope).first : scope);
    if (isNested)
      Line("partial {} {} {{", outer->kind == Class::Record ? "struct" : "class", SplitName(scope).second);
    WriteSummary(type.summary);

    if (type.kind == Class::Enum) {
      Line("public enum {} {{", name);
      for (const auto& [member, value] : type.enumMembers) Line("  {} = {},", member, value);
      Line("}}");
    } else if (type.kind == Class::Error) {
      Line("public class {} : {} {{", name, type.managedBases[0]);
      Line("  public {}(string message, System.Exception inner = null) : base(message, inner) {{}}\n}}",
           name);
    } else if (type.kind == Class::Interface) {
      WriteInterface(type, name);
    } else {
      WriteClass(type, name);
    }
    Line("{}", isNested ? "}\n}" : "}");
  }

  /// With it comes a stand-in for the host's objects whose own class is not bound.
  void WriteInterface(const BoundClass& type, const std::string& name) {
    Line("public partial interface {} {{", name);
    WriteMembers(type, true);
    Line("}}\nsealed class {0}StandIn : NativeObject, {0} {{", name);
    Line("  {}StandIn() : base(new Unbound()) {{}}", name);
    WriteMembers(type);
    Line("}}");
  }

  void WriteClass(const BoundClass& type, const std::string& spelling) {
    // "Pool<Card>" is one instance of a template. C# gets a generic class that allows nothing else.
    const std::size_t bracket = spelling.find('<');
    const std::string name = spelling.substr(0, bracket);
    const bool isInstance = bracket != std::string::npos;

    Texts bases = type.managedBases;
    std::vector<const BoundClass*> interfaces;
    std::string baseClass = "NativeObject";
    for (const BoundClass::Base& base : type.bases) {
      const BoundClass& bound = m_Api.Require(*base.type);
      if (bound.kind != Class::Interface) {
        baseClass = bound.fullName;
        continue;
      }
      bases.push_back(bound.fullName);
      interfaces.push_back(&bound);
    }
    if (type.kind == Class::Class) bases.insert(bases.begin(), baseClass);

    Line("public {} {}{}{}{} {{",
         type.kind == Class::Static ? "static partial class"
                                    : (type.kind == Class::Record ? "partial struct" : "partial class"),
         name, isInstance ? "<T>" : "", bases.empty() ? "" : " : " + Join(bases),
         isInstance ? " where T : " + spelling.substr(bracket + 1, spelling.size() - bracket - 2) : "");
    if (type.kind == Class::Class) Line("  internal {}(Unbound unbound) : base(unbound) {{}}", name);
    if (type.isInheritable) {
      Line("  protected {}() : base(new Unbound()) {{ System.GC.SuppressFinalize(this); }}", name);
    }
    WriteMembers(type);
    for (const BoundClass* implemented : interfaces) WriteMembers(*implemented);
    for (const std::string& code : type.code) Line("{}", code);
    Line("}}");
  }

  /// The reference of the script API reads it from the assembly.
  void WriteSummary(const std::string& summary, const char* indent = "") {
    if (!summary.empty()) Line("{}[Summary({})]", indent, Quoted(summary));
  }

  // Members.

  void WriteMembers(const BoundClass& type, bool isAbstract = false) {
    for (std::size_t i = 0; i < type.members.size(); ++i) {
      const BoundMember& member = *type.members[i];
      const bool hasSetter = i + 1 < type.members.size() && type.members[i + 1]->kind == Member::Setter;
      try {
        WriteMember(member, hasSetter ? type.members[++i] : nullptr, isAbstract);
      } catch (const Exception& error) {
        throw ArgumentException(fmt::format("{}.{}: {}", type.fullName, member.name, error.what()));
      }
    }
  }

  void WriteMember(const BoundMember& member, const BoundMember* setter, bool isAbstract) {
    const auto parts = member.signature->parts;
    const auto body = [&](const BoundMember& each, const std::string& more = "") {
      return isAbstract ? ";" : " { " + Body(each, more) + " }";
    };
    std::string prefix = member.isInternal ? "internal " : "public ";
    if (member.isStatic && member.kind != Member::Constructor) prefix += "static ";
    if (member.name == "ToString" && parts.size() == 1) prefix += "override ";
    if (isAbstract) prefix.clear();
    WriteSummary(member.summary.empty() && setter ? setter->summary : member.summary, "  ");

    if (member.isField && member.owner->kind == Class::Record) {
      Line("  {}{} @{};", prefix, Name(*parts[0]), member.name);
    } else if (member.kind == Member::Getter) {
      Line("  {}{} @{} {{\n    get{}", prefix, Name(*parts[0]), member.name, body(member));
      if (setter) Line("    set{}", body(*setter));
      Line("  }}");
    } else if (member.kind == Member::Event) {
      Line("  {}event {} @{} {{\n    add{}\n    remove{}\n  }}", prefix, Name(*parts[1]), member.name,
           body(member), body(member, "_frame.v2.integer = 1; "));
    } else if (member.kind == Member::Constructor) {
      const std::string name = SplitName(member.owner->fullName).second;
      Line("  {}{}({}){}{}", prefix, name.substr(0, name.find('<')), Parameters(member),
           member.owner->kind == Class::Record ? "" : " : base(new Unbound())", body(member));
    } else if (IsGeneric(member)) {
      Line("  {}{} {}<T>({}) where T : class{}", prefix, GenericName(*parts[0]), member.name,
           Parameters(member), body(member));
    } else {
      Line("  {}{} {}({}){}", prefix, Name(*parts[0]), member.name, Parameters(member), body(member));
    }
  }

  static std::vector<const ScriptShape*> VisibleParameters(const BoundMember& member) {
    std::vector<const ScriptShape*> shapes;
    for (const ScriptShape* shape : member.signature->parts.subspan(1)) {
      if (shape->kind != Shape::TypeArgument) shapes.push_back(shape);
    }
    if (shapes.size() == member.parameters.size()) return shapes;
    throw ArgumentException(
        fmt::format("It has {} parameters, and {} names for them.", shapes.size(), member.parameters.size()));
  }

  static std::string WithoutParams(const std::string& parameter) {
    return parameter.starts_with("params ") ? parameter.substr(parameter.find(' ') + 1) : parameter;
  }

  std::string Parameters(const BoundMember& member) const {
    Texts declared;
    for (const ScriptShape* shape : VisibleParameters(member)) {
      const std::string& text = member.parameters[declared.size()];
      const std::string type = text == WithoutParams(text) ? ParameterName(*shape) : "params " + Name(*shape);
      declared.push_back(type + " @" + WithoutParams(text));
    }
    return (member.kind == Member::Extension ? "this " : "") + Join(declared);
  }

  std::string Body(const BoundMember& member, const std::string& more) const {
    VisibleParameters(member);
    const auto parts = member.signature->parts;
    std::string body = "var _frame = new Frame(); " + more;
    if (!member.isStatic) {
      const bool isRecord = member.owner->kind == Class::Record;
      body +=
          fmt::format("_frame.v0 = {}; ", isRecord ? PackRecord(*member.owner, "this") : "Value.Of(this)");
    }
    for (std::size_t slot = 1, named = 0; slot < parts.size(); ++slot) {
      std::string argument = "typeof(T)";
      if (parts[slot]->kind != Shape::TypeArgument) {
        argument = "@" + WithoutParams(member.parameters[named++]);
        argument.resize(std::min(argument.find_first_of(" ="), argument.size()));
      }
      body += fmt::format("_frame.v{} = {}({}); ", slot, Packer(*parts[slot]), argument);
    }
    body += fmt::format("Native.Call({}, ref _frame);", member.id);

    if (member.kind == Member::Constructor) {
      return body + (member.owner->kind == Class::Record
                         ? fmt::format(" this = {}(_frame.v0);", Unpacker(*parts[0]))
                         : " Native.Request(Native.Adopt, _frame.v0, Value.Of(this));");
    }
    if (parts[0]->kind == Shape::Void || member.kind == Member::Setter) return body;
    return body + fmt::format(" return {};", IsGeneric(member) ? GenericResult(*parts[0], "_frame.v0")
                                                               : Unpacker(*parts[0]) + "(_frame.v0)");
  }

  /// In the result of a generic method, every object is a `T`.
  std::string GenericName(const ScriptShape& shape) const {
    if (shape.kind == Shape::Class || shape.kind == Shape::Opaque) return "T";
    if (shape.kind == Shape::List) return GenericName(*shape.parts[0]) + "[]";
    if (shape.kind != Shape::Task || shape.parts[0]->kind == Shape::Void) return Name(shape);
    return fmt::format("Task<{}>", GenericName(*shape.parts[0]));
  }

  std::string GenericResult(const ScriptShape& shape, const std::string& value) const {
    if (GenericName(shape) == Name(shape)) return fmt::format("{}({})", Unpacker(shape), value);
    if (shape.parts.empty()) return fmt::format("Value.As<T>({})", value);
    const std::string item = fmt::format("_{}", m_Api.IndexOf(shape));
    const std::string each = fmt::format("{} => {}", item, GenericResult(*shape.parts[0], item));
    return shape.kind == Shape::List ? fmt::format("{}.ToArray({})", value, each)
                                     : fmt::format("Promise.Unpack({}, {})", value, each);
  }

  // Crossings. `Pack...` gives an expression of the script's value `x`, `Unpack...` one of the `Value` `v`.

  std::string PackRecord(const BoundClass& record, const std::string& x) const {
    Texts fields;
    for (const BoundMember* member : record.members) {
      if (!member->isField || member->kind != Member::Getter) continue;
      fields.push_back(fmt::format("{}({}.@{})", Packer(*member->signature->parts[0]), x, member->name));
    }
    return fmt::format("Value.OfItems({})", Join(fields));
  }

  std::string UnpackRecord(const BoundClass& record) const {
    Texts fields;
    for (const BoundMember* member : record.members) {
      if (!member->isField || member->kind != Member::Getter) continue;
      fields.push_back(fmt::format("@{} = {}(v.items[{}])", member->name,
                                   Unpacker(*member->signature->parts[0]), fields.size()));
    }
    return fmt::format("new {} {{ {} }}", record.fullName, Join(fields));
  }

  std::pair<std::string, std::string> CrossCallback(const ScriptShape& shape) const {
    Texts fromFrame, names, toFrame;
    for (std::size_t slot = 1; slot < shape.parts.size(); ++slot) {
      fromFrame.push_back(fmt::format("{}(frame.v{})", Unpacker(*shape.parts[slot]), slot));
      names.push_back(fmt::format("a{}", slot));
      toFrame.push_back(fmt::format("v{0} = {1}(a{0})", slot, Packer(*shape.parts[slot])));
    }
    const ScriptShape& result = *shape.parts[0];
    const bool isAction = result.kind == Shape::Void;
    const std::string call = fmt::format("(({})function)({})", Name(shape), Join(fromFrame));
    return {
        fmt::format("Callback.Pack(x, (System.Delegate function, ref Frame frame) => {})",
                    isAction ? "{ " + call + "; return new Value(); }" : Packer(result) + "(" + call + ")"),
        fmt::format("Callback.Unpack<{}>(v, host => ({}) => {}(Native.Invoke(host, new Frame {{ {} }})))",
                    Name(shape), Join(names), isAction ? "Bindings.Drop" : Unpacker(result), Join(toFrame))};
  }

  std::pair<std::string, std::string> Cross(const ScriptShape& shape) const {
    const std::string name = Name(shape);
    const auto inner = [&](int index) -> const ScriptShape& { return *shape.parts[index]; };
    switch (shape.kind) {
      case Shape::Flag:
        return {"Value.OfInteger(x ? 1 : 0)", "v.integer != 0"};
      case Shape::Integer:
      case Shape::Enum:
        return {"Value.OfInteger((long)x)", fmt::format("({})v.integer", name)};
      case Shape::Real:
        return {"Value.OfReal(x)", fmt::format("({})v.real", name)};
      case Shape::Vector:
        return {"Value.OfVector(x.ToFloats())", name + ".FromFloats(v.vector)"};
      case Shape::Any:
        return {"AnyValue.Pack(x)", "AnyValue.Unpack(v)"};
      case Shape::Token:
        return {"Tokens.Pack(x)", "Tokens.Unpack(v)"};
      case Shape::TypeArgument:
        return {"Value.OfType(x)", "null"};
      case Shape::Callback:
        return CrossCallback(shape);
      case Shape::Optional:
        return {fmt::format("x == null ? new Value() : Value.OfItems({}(({})x))", Packer(inner(0)),
                            Name(inner(0))),
                fmt::format("v.reference == null ? default({}) : {}(v.items[0])", name, Unpacker(inner(0)))};
      case Shape::List:
        return {fmt::format("Value.OfList(x, item => {}(item))", Packer(inner(0))),
                fmt::format("v.ToArray({})", Unpacker(inner(0)))};
      case Shape::Map:
        return {fmt::format("Value.OfMap(x, key => {}(key), item => {}(item))", Packer(inner(0)),
                            Packer(inner(1))),
                fmt::format("v.ToMap({}, {})", Unpacker(inner(0)), Unpacker(inner(1)))};
      case Shape::Task:
        if (inner(0).kind == Shape::Void)
          return {"PendingTask.Pack(x)", "Promise.Unpack(v, nothing => true)"};
        return {fmt::format("PendingTask.Pack(x, result => {}(result))", Packer(inner(0))),
                fmt::format("Promise.Unpack(v, {})", Unpacker(inner(0)))};
      case Shape::Class:
        if (const BoundClass& type = m_Api.Require(*shape.type); type.kind == Class::Record) {
          return {PackRecord(type, "x"), UnpackRecord(type)};
        }
        [[fallthrough]];
      default:
        return {"Value.Of(x)", fmt::format("({})v.reference", name)};
    }
  }

  void WriteCallbackTypes() {
    std::set<std::string> declarations;
    for (const ScriptShape* shape : m_Api.shapes()) {
      if (!shape->plain || std::string_view(shape->name).starts_with("System.")) continue;
      auto [scope, name] = SplitName(shape->name);
      const bool isGeneric = name.ends_with("<>");
      Texts types, parameters;
      for (const ScriptShape* part : shape->parts.subspan(1)) {
        types.push_back(isGeneric ? fmt::format("T{}", types.size() + 1) : Name(*part));
        parameters.push_back(fmt::format("{} arg{}", types.back(), types.size()));
      }
      if (isGeneric) name = name.substr(0, name.find('<')) + (types.empty() ? "" : "<" + Join(types) + ">");
      declarations.insert(fmt::format("namespace {} {{ public delegate {} {}({}); }}", scope,
                                      Name(*shape->parts[0]), name, Join(parameters)));
    }
    Line("\n{}", fmt::join(declarations, "\n"));
  }

  void WriteBindings() {
    Line("\nnamespace Korvane.Interop {{\nstatic class Bindings {{");
    Line("  public const string Fingerprint = \"{}\";", m_Api.Fingerprint());

    Line("  public static readonly System.Type[] Types = {{");
    for (const BoundClass& type : m_Api.classes()) Line("    typeof({}),", type.fullName);
    Line("  }};\n  public static readonly Dictionary<System.Type, System.Type> StandIns =");
    Line("      new Dictionary<System.Type, System.Type> {{");
    for (const BoundClass& type : m_Api.classes()) {
      if (type.kind == Class::Interface) Line("    {{ typeof({0}), typeof({0}StandIn) }},", type.fullName);
    }
    Line("  }};\n  public static void Drop(Value v) {{}}");

    std::string boxes, unboxes;
    for (const ScriptShape* shape : m_Api.shapes()) {
      if (shape->kind == Shape::Void) continue;
      const int index = m_Api.IndexOf(*shape);
      const auto [pack, unpack] = Cross(*shape);
      Line("  public static Value Pack{}({} x) => {};", index, ParameterName(*shape), pack);
      Line("  public static {} Unpack{}(Value v) => {};", Name(*shape), index, unpack);
      boxes += fmt::format("      case {0}: return Unpack{0}(v);\n", index);
      unboxes += fmt::format("      case {0}: return Pack{0}(({1})x);\n", index, ParameterName(*shape));
    }
    const char* end = "      default: throw new System.ArgumentException();\n    }\n  }";
    Line("  public static object Box(long shape, Value v) {{\n    switch (shape) {{\n{}{}", boxes, end);
    Line("  public static Value Unbox(long shape, object x) {{\n    switch (shape) {{\n{}{}", unboxes, end);
    Line("}}\n}}");
  }

  const ScriptApi& m_Api;
  std::string m_Text;
};

}  // namespace

std::string ApiGenerator::Generate(const ScriptApi& api) { return Writer(api).Write(); }

int ApiGenerator::Run(ScriptApi (*bind)(), int argc, char** argv) {
  try {
    if (argc != 2) throw ArgumentException("Give the path of the C# file to write.");
    Files::Write(argv[1], Generate(bind()));
    return 0;
  } catch (...) {
    fmt::print(stderr, "error: {}\n", Errors::Message());
    return 1;
  }
}

}  // namespace korvane::platform
