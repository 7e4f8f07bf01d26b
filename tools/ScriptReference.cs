// Writes the reference of the script API in Markdown, read from the assembly that the bindings generate, so
// that members written in C# are in it as well as the bound ones, and each signature is as compiled.
//
//     mono script-reference.exe Korvane.Api.dll docs/script-api.md [--check]
//
// With --check it writes nothing, and fails when the file is not what it would write.

using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Text;

static class ScriptReference {
  // Any clone can run it, whichever of its builds it has.
  const string kCommand = "scripts/references";
  // Of a line in a block of code, so that the page need not scroll.
  const int kWidth = 100;

  static int Main(string[] args) {
    bool check = args.Length == 3 && args[2] == "--check";
    if (args.Length != 2 && !check) {
      Console.Error.WriteLine("usage: script-reference.exe Korvane.Api.dll reference.md [--check]");
      return 2;
    }
    try {
      string text = new Reference(Assembly.LoadFrom(args[0])).Write();
      if (!check) {
        File.WriteAllText(args[1], text, new UTF8Encoding(false));
        return 0;
      }
      string written = File.Exists(args[1]) ? File.ReadAllText(args[1]) : "";
      if (written == text) return 0;
      Console.Error.WriteLine($"{args[1]} is not what the bindings give now. {FirstDifference(written, text)}");
      Console.Error.WriteLine($"Run {kCommand}, and commit the file with the change.");
      return 1;
    } catch (Exception error) {
      Console.Error.WriteLine($"error: {error}");
      return 2;
    }
  }

  // The first line in which the file differs from what it should be.
  static string FirstDifference(string written, string wanted) {
    string[] has = Lines(written), should = Lines(wanted);
    int line = 0;
    while (line < has.Length && line < should.Length && has[line] == should[line]) ++line;
    return $"Line {line + 1} is\n  {Quote(has, line)}\nand should be\n  {Quote(should, line)}";
  }

  static string[] Lines(string text) => text.TrimEnd('\n').Split('\n');

  static string Quote(string[] lines, int line) =>
      line < lines.Length ? $"\"{lines[line]}\"" : "(the end of the file)";

  sealed class Reference {
    // The host's side of the crossing, which no script uses.
    const string kHidden = "Korvane.Interop";

    static readonly Dictionary<Type, string> s_Keywords = new Dictionary<Type, string> {
      { typeof(void), "void" }, { typeof(bool), "bool" }, { typeof(byte), "byte" },
      { typeof(sbyte), "sbyte" }, { typeof(short), "short" }, { typeof(ushort), "ushort" },
      { typeof(int), "int" }, { typeof(uint), "uint" }, { typeof(long), "long" }, { typeof(ulong), "ulong" },
      { typeof(float), "float" }, { typeof(double), "double" }, { typeof(decimal), "decimal" },
      { typeof(char), "char" }, { typeof(string), "string" }, { typeof(object), "object" },
    };

    static readonly HashSet<string> s_ReservedNames = new HashSet<string> {
      "base", "bool", "byte", "char", "checked", "class", "default", "double", "event", "fixed", "float",
      "in", "int", "is", "lock", "long", "namespace", "new", "object", "operator", "out", "params", "ref",
      "short", "static", "string", "this", "void",
    };

    static readonly Dictionary<string, string> s_Operators = new Dictionary<string, string> {
      { "op_Addition", "+" }, { "op_Subtraction", "-" }, { "op_Multiply", "*" }, { "op_Division", "/" },
      { "op_Modulus", "%" }, { "op_UnaryNegation", "-" }, { "op_UnaryPlus", "+" }, { "op_LogicalNot", "!" },
      { "op_Equality", "==" }, { "op_Inequality", "!=" }, { "op_LessThan", "<" }, { "op_GreaterThan", ">" },
      { "op_LessThanOrEqual", "<=" }, { "op_GreaterThanOrEqual", ">=" }, { "op_True", "true" },
      { "op_False", "false" }, { "op_Implicit", "implicit" }, { "op_Explicit", "explicit" },
    };

    readonly List<Type> m_Types;
    readonly List<MethodInfo> m_Extensions;
    // Names that two namespaces use. Types of those names are spelled with their namespace.
    readonly HashSet<string> m_Ambiguous;
    readonly Dictionary<string, int> m_Anchors = new Dictionary<string, int>();
    // Of each namespace and type, the anchor of its heading.
    readonly Dictionary<object, string> m_Links = new Dictionary<object, string>();
    readonly StringBuilder m_Text = new StringBuilder();

    public Reference(Assembly assembly) {
      m_Types = assembly.GetExportedTypes()
                    .Where(type => type.Namespace != kHidden)
                    .OrderBy(type => Namespace(type), StringComparer.Ordinal)
                    .ThenBy(type => Title(type).Split('<')[0], StringComparer.OrdinalIgnoreCase)
                    .ThenBy(type => type.GetGenericArguments().Length)
                    .ToList();
      m_Extensions = m_Types.Where(type => type.IsDefined(typeof(ExtensionAttribute)))
                         .SelectMany(type => type.GetMethods(BindingFlags.Public | BindingFlags.Static))
                         .Where(method => method.IsDefined(typeof(ExtensionAttribute)))
                         .OrderBy(method => method.Name, StringComparer.OrdinalIgnoreCase)
                         .ToList();
      var ours = new HashSet<Type>(m_Types);
      var mentioned = new HashSet<Type>(m_Types.SelectMany(Mentions).Where(type => !ours.Contains(type)));
      m_Ambiguous = new HashSet<string>(ours.Concat(mentioned)
                                            .Where(type => !type.IsNested && !s_Keywords.ContainsKey(type))
                                            .GroupBy(type => type.Name)
                                            .Where(group => group.Count() > 1)
                                            .Select(group => group.Key));
    }

    public string Write() {
      Line($"<!-- Generated from the bindings by `{kCommand}`. Do not edit. -->");
      Line("# Script API");
      Line();
      Line("Every type that a script can use, with each of its members as C# declares it. Members that a " +
           "type inherits are listed under its base. [Scripting](scripting.md) tells how a script is made " +
           "and run, and how to bind one more member.");
      Line();
      Line($"This file is generated from the bindings: after changing them, run `{kCommand}`. A test " +
           "fails until it is run.");
      Line();
      Line("## Contents");
      Line();
      var namespaces = m_Types.GroupBy(Namespace).ToList();
      Anchor("Script API");
      Anchor("Contents");
      var anchors = m_Links;
      foreach (var group in namespaces) {
        anchors[group.Key] = Anchor(group.Key);
        foreach (Type type in group) anchors[type] = Anchor(Title(type));
      }
      foreach (var group in namespaces) {
        Line($"- **[{group.Key}](#{anchors[group.Key]})**");
        foreach (var kind in group.GroupBy(Kind).OrderBy(kind => Array.IndexOf(s_Kinds, kind.Key))) {
          var links = kind.Select(type => $"[{Escape(Title(type))}](#{anchors[type]})");
          Line($"  - {kind.Key}: {string.Join(" · ", links)}");
        }
      }
      foreach (var group in namespaces) {
        Line();
        Line($"## {group.Key}");
        foreach (Type type in group) WriteType(type);
      }
      return m_Text.ToString();
    }

    void Line(string text = "") => m_Text.Append(text).Append('\n');

    // Types.

    static string Namespace(Type type) => type.Namespace ?? "(global)";

    static readonly string[] s_Kinds = {
      "Classes", "Static classes", "Structs", "Interfaces", "Enums", "Delegates",
    };

    static string Kind(Type type) {
      if (type.IsEnum) return "Enums";
      if (typeof(Delegate).IsAssignableFrom(type)) return "Delegates";
      if (type.IsInterface) return "Interfaces";
      if (type.IsValueType) return "Structs";
      return type.IsAbstract && type.IsSealed ? "Static classes" : "Classes";
    }

    string Title(Type type) => type.IsNested ? Title(type.DeclaringType) + "." + Plain(type) : Plain(type);

    void WriteType(Type type) {
      Line();
      string title = Title(type);
      Line(title.Contains("<") ? $"### `{title}`" : $"### {title}");
      foreach (string paragraph in new[] { Summary(type), Inherited(type), Extensions(type) }) {
        if (paragraph == null) continue;
        Line();
        Line(paragraph);
      }
      Line();
      Line("```csharp");
      if (type.IsEnum) {
        WriteEnum(type);
      } else if (typeof(Delegate).IsAssignableFrom(type)) {
        MethodInfo invoke = type.GetMethod("Invoke");
        string result = Spell(invoke.ReturnType);
        Line(Fit($"public delegate {result} {Plain(type)}({Parameters(invoke)}){Constraints(type)};"));
      } else {
        var members = Members(type).ToList();
        Line($"{Declaration(type)} {{{(members.Count == 0 ? "}" : "")}");
        foreach (string member in members) Line(member);
        if (members.Count > 0) Line("}");
      }
      Line("```");
    }

    void WriteEnum(Type type) {
      Line($"public enum {type.Name} {{");
      var fields = type.GetFields(BindingFlags.Public | BindingFlags.Static)
                       .Select(field => new { field, value = field.GetRawConstantValue() })
                       .OrderBy(each => Convert.ToDecimal(each.value, CultureInfo.InvariantCulture));
      foreach (var each in fields) {
        WriteSummary(each.field);
        Line($"  {each.field.Name} = {Convert.ToString(each.value, CultureInfo.InvariantCulture)},");
      }
      Line("}");
    }

    string Link(Type type) {
      string anchor;
      return m_Links.TryGetValue(type, out anchor) ? $"[{Escape(Title(type))}](#{anchor})" : null;
    }

    // Where the members are that the type does not list itself.
    string Inherited(Type type) {
      var bases = new List<string>();
      for (Type each = type.BaseType; each != null && Link(each) != null; each = each.BaseType) {
        bases.Add(Link(each));
      }
      if (bases.Count == 0) return null;
      string last = bases[bases.Count - 1];
      string others = string.Join(", ", bases.Take(bases.Count - 1));
      return $"It has the members of {(others.Length > 0 ? others + " and " : "")}{last} too.";
    }

    // The extension methods whose subject is the type, by the class that holds them.
    string Extensions(Type type) {
      var holders = m_Extensions.Where(method => Subject(method) == type)
                        .GroupBy(method => method.DeclaringType)
                        .Select(holder => Names(holder) + " in " + Link(holder.Key))
                        .ToList();
      return holders.Count == 0 ? null : $"Extension methods for it: {string.Join("; ", holders)}.";
    }

    static string Names(IEnumerable<MethodInfo> methods) =>
        string.Join(", ", methods.Select(method => $"`{method.Name}`").Distinct());

    static Type Subject(MethodInfo extension) {
      Type subject = extension.GetParameters()[0].ParameterType;
      return subject.IsGenericType ? subject.GetGenericTypeDefinition() : subject;
    }

    string Declaration(Type type) {
      string kind = type.IsInterface ? "interface" : type.IsValueType ? "struct" : "class";
      string modifiers = "";
      if (type.IsClass && type.IsAbstract && type.IsSealed) {
        modifiers = "static ";
      } else if (type.IsClass && type.IsAbstract) {
        modifiers = "abstract ";
      } else if (type.IsClass && type.IsSealed) {
        modifiers = "sealed ";
      }
      var bases = new List<string>();
      Type baseType = type.BaseType;
      bool isRoot = baseType == null || baseType == typeof(object) || baseType == typeof(ValueType);
      if (!isRoot && baseType.Namespace != kHidden) bases.Add(Spell(baseType));
      bases.AddRange(OwnInterfaces(type).Select(Spell).OrderBy(name => name, StringComparer.Ordinal));
      string derives = bases.Count > 0 ? " : " + string.Join(", ", bases) : "";
      return $"public {modifiers}{kind} {Plain(type)}{derives}{Constraints(type)}";
    }

    // The interfaces that the type itself names, without those that come with its base or with the others.
    static IEnumerable<Type> OwnInterfaces(Type type) {
      var all = type.GetInterfaces();
      var implied = new HashSet<Type>(all.SelectMany(each => each.GetInterfaces()));
      if (type.BaseType != null) implied.UnionWith(type.BaseType.GetInterfaces());
      return all.Where(each => !implied.Contains(each));
    }

    // Members, grouped by kind and sorted by name.

    IEnumerable<string> Members(Type type) {
      const BindingFlags kDeclared = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance |
                                     BindingFlags.Static | BindingFlags.DeclaredOnly;
      var members = type.GetMembers(kDeclared).Where(member => IsVisible(type, member)).ToList();
      return members.Select(member => new { member, text = Member(type, member) })
          .OrderBy(each => Order(each.member))
          // Fields in their own order, as in (r, g, b, a); all else by name.
          .ThenBy(each => each.member is FieldInfo ? each.member.MetadataToken : 0)
          .ThenBy(each => each.member.Name.TrimStart('.'), StringComparer.OrdinalIgnoreCase)
          .ThenBy(each => Uncommented(each.text), StringComparer.Ordinal)
          .Select(each => each.text);
    }

    static int Order(MemberInfo member) {
      switch (member.MemberType) {
        case MemberTypes.Constructor: return 0;
        case MemberTypes.Field: return 1;
        case MemberTypes.Property: return 2;
        case MemberTypes.Event: return 3;
        default: return ((MethodInfo)member).IsSpecialName ? 5 : 4;
      }
    }

    // What a script may use: public members, and protected ones of a class that it may derive from.
    static bool IsVisible(Type type, MemberInfo member) {
      var constructor = member as ConstructorInfo;
      var method = member as MethodInfo;
      var field = member as FieldInfo;
      var property = member as PropertyInfo;
      var handler = member as EventInfo;
      if (constructor != null) return !constructor.IsStatic && IsVisible(type, (MethodBase)constructor);
      if (method != null) {
        if (method.IsSpecialName && !s_Operators.ContainsKey(method.Name)) return false;
        // Equals, GetHashCode and ToString, which every object has.
        if (method.GetBaseDefinition().DeclaringType == typeof(object)) return false;
        return IsVisible(type, (MethodBase)method);
      }
      if (field != null) return field.IsPublic || (field.IsFamily && !type.IsSealed);
      if (property != null) return property.GetAccessors(true).Any(accessor => IsVisible(type, accessor));
      return handler != null && IsVisible(type, handler.AddMethod);
    }

    static bool IsVisible(Type type, MethodBase method) {
      if (method == null) return false;
      return method.IsPublic || ((method.IsFamily || method.IsFamilyOrAssembly) && !type.IsSealed);
    }

    string Member(Type type, MemberInfo member) => Comment(member) + Fit("  " + Signature(type, member));

    // The sorting key of a member: its signature without its comment.
    static string Uncommented(string text) =>
        text.Substring(text.LastIndexOf("\n", StringComparison.Ordinal) + 1);

    void WriteSummary(MemberInfo member) => m_Text.Append(Comment(member));

    // A summary as comment lines above a member.
    static string Comment(MemberInfo member) {
      string summary = Summary(member);
      if (summary == null) return "";
      var lines = new StringBuilder();
      var line = new StringBuilder("  //");
      foreach (string word in summary.Split(' ')) {
        if (line.Length + 1 + word.Length > kWidth && line.Length > 4) {
          lines.Append(line).Append('\n');
          line.Clear().Append("  //");
        }
        line.Append(' ').Append(word);
      }
      return lines.Append(line).Append('\n').ToString();
    }

    // A declaration too long for a line of the page has its parameters on the lines below.
    static string Fit(string line) {
      int open = line.IndexOf('(');
      if (line.Length <= kWidth || open < 0) return line;
      int close = open + 1 + Split(line.Substring(open + 1), ')')[0].Length;
      var parameters = Split(line.Substring(open + 1, close - open - 1), ',');
      var text = new StringBuilder(line.Substring(0, open + 1));
      var row = new StringBuilder("     ");
      for (int i = 0; i < parameters.Count; ++i) {
        string end = i + 1 < parameters.Count ? "," : line.Substring(close);
        string parameter = " " + parameters[i].Trim() + end;
        if (row.Length + parameter.Length > kWidth && row.Length > 5) {
          text.Append('\n').Append(row);
          row.Clear().Append("     ");
        }
        row.Append(parameter);
      }
      return text.Append('\n').Append(row).ToString();
    }

    // Parameters at their commas, or what comes before the list's closing bracket, without what brackets or
    // quotes hold.
    static List<string> Split(string text, char separator) {
      var parts = new List<string>();
      int depth = 0, start = 0;
      bool quoted = false;
      for (int i = 0; i < text.Length; ++i) {
        char c = text[i];
        if (c == '"' && (i == 0 || text[i - 1] != '\\')) quoted = !quoted;
        if (quoted) continue;
        if (c == separator && depth == 0) {
          parts.Add(text.Substring(start, i - start));
          if (separator == ')') return parts;
          start = i + 1;
        }
        if (c == '<' || c == '(' || c == '[') ++depth;
        if (c == '>' || c == ')' || c == ']') --depth;
      }
      parts.Add(text.Substring(start));
      return parts;
    }

    string Signature(Type type, MemberInfo member) {
      var constructor = member as ConstructorInfo;
      var field = member as FieldInfo;
      var property = member as PropertyInfo;
      var handler = member as EventInfo;
      if (constructor != null) {
        return $"{Access(type, constructor)}{Plain(type).Split('<')[0]}({Parameters(constructor)});";
      }
      if (field != null) return Field(field);
      if (property != null) return Property(type, property);
      if (handler == null) return Method(type, (MethodInfo)member);
      MethodInfo add = handler.AddMethod;
      return $"{Access(type, add)}{Static(add)}event {Spell(handler.EventHandlerType)} {handler.Name};";
    }

    string Field(FieldInfo field) {
      string prefix = field.IsPublic ? "public " : "protected ";
      if (field.IsLiteral) {
        string value = Literal(field.GetRawConstantValue(), field.FieldType);
        return $"{prefix}const {Spell(field.FieldType)} {Name(field.Name)} = {value};";
      }
      if (field.IsStatic) prefix += "static ";
      if (field.IsInitOnly) prefix += "readonly ";
      return $"{prefix}{Spell(field.FieldType)} {Name(field.Name)};";
    }

    static string Access(Type type, MethodBase method) {
      if (type.IsInterface) return "";
      return method.IsPublic ? "public " : "protected ";
    }

    static string Static(MethodBase method) =>
        method.IsStatic && !method.DeclaringType.IsInterface ? "static " : "";

    string Property(Type type, PropertyInfo property) {
      MethodInfo getter = property.GetGetMethod(true), setter = property.GetSetMethod(true);
      bool canGet = IsVisible(type, getter), canSet = IsVisible(type, setter);
      MethodInfo shown = canGet ? getter : setter;
      var indices = property.GetIndexParameters();
      string name = indices.Length > 0 ? $"this[{Parameters(indices, false)}]" : Name(property.Name);
      string accessors = (canGet ? "get; " : "") + (canSet ? "set; " : "");
      string prefix = Access(type, shown) + Static(shown) + Modifiers(type, shown);
      return $"{prefix}{Spell(property.PropertyType)} {name} {{ {accessors}}}";
    }

    string Method(Type type, MethodInfo method) {
      string prefix = Access(type, method) + Static(method) + Modifiers(type, method);
      string parameters = Parameters(method);
      string op;
      if (method.IsSpecialName && s_Operators.TryGetValue(method.Name, out op)) {
        if (op == "implicit" || op == "explicit") {
          return $"{prefix}{op} operator {Spell(method.ReturnType)}({parameters});";
        }
        return $"{prefix}{Spell(method.ReturnType)} operator {op}({parameters});";
      }
      string generic = method.IsGenericMethodDefinition
          ? "<" + string.Join(", ", method.GetGenericArguments().Select(argument => argument.Name)) + ">"
          : "";
      string constraints = method.IsGenericMethodDefinition ? Constraints(method.GetGenericArguments()) : "";
      return $"{prefix}{Spell(method.ReturnType)} {method.Name}{generic}({parameters}){constraints};";
    }

    static string Modifiers(Type type, MethodInfo method) {
      if (type.IsInterface || method.IsStatic) return "";
      if (method.IsAbstract) return "abstract ";
      if (method.GetBaseDefinition() != method) return "override ";
      return method.IsVirtual && !method.IsFinal ? "virtual " : "";
    }

    string Parameters(MethodBase method) =>
        Parameters(method.GetParameters(), method.IsDefined(typeof(ExtensionAttribute)));

    string Parameters(ParameterInfo[] parameters, bool isExtension) {
      var texts = parameters.Select(Parameter).ToList();
      if (isExtension) texts[0] = "this " + texts[0];
      return string.Join(", ", texts);
    }

    string Parameter(ParameterInfo parameter) {
      Type type = parameter.ParameterType;
      string modifier = "";
      if (type.IsByRef) {
        modifier = parameter.IsOut ? "out " : "ref ";
        type = type.GetElementType();
      } else if (parameter.IsDefined(typeof(ParamArrayAttribute))) {
        modifier = "params ";
      }
      string text = $"{modifier}{Spell(type)} {Name(parameter.Name)}";
      return parameter.HasDefaultValue ? text + " = " + Literal(parameter.RawDefaultValue, type) : text;
    }

    string Constraints(Type type) =>
        type.IsGenericTypeDefinition ? Constraints(type.GetGenericArguments()) : "";

    string Constraints(Type[] arguments) {
      var clauses = new StringBuilder();
      foreach (Type argument in arguments) {
        var constraints = new List<string>();
        GenericParameterAttributes flags = argument.GenericParameterAttributes;
        bool isStruct = (flags & GenericParameterAttributes.NotNullableValueTypeConstraint) != 0;
        if ((flags & GenericParameterAttributes.ReferenceTypeConstraint) != 0) constraints.Add("class");
        if (isStruct) constraints.Add("struct");
        var types = argument.GetGenericParameterConstraints().Where(each => each != typeof(ValueType));
        constraints.AddRange(types.Select(Spell));
        bool isNew = (flags & GenericParameterAttributes.DefaultConstructorConstraint) != 0;
        if (isNew && !isStruct) constraints.Add("new()");
        if (constraints.Count == 0) continue;
        clauses.Append($" where {argument.Name} : {string.Join(", ", constraints)}");
      }
      return clauses.ToString();
    }

    // Spelling.

    static string Name(string name) => s_ReservedNames.Contains(name) ? "@" + name : name;

    // A type's own name, with its type parameters.
    static string Plain(Type type) {
      int tick = type.Name.IndexOf('`');
      if (tick < 0) return type.Name;
      var arguments = type.GetGenericArguments().Select(argument => argument.Name);
      return type.Name.Substring(0, tick) + "<" + string.Join(", ", arguments) + ">";
    }

    string Spell(Type type) {
      string keyword;
      if (s_Keywords.TryGetValue(type, out keyword)) return keyword;
      if (type.IsArray) {
        return Spell(type.GetElementType()) + "[" + new string(',', type.GetArrayRank() - 1) + "]";
      }
      if (type.IsGenericParameter) return type.Name;
      if (type.IsGenericType && type.GetGenericTypeDefinition() == typeof(Nullable<>)) {
        return Spell(type.GetGenericArguments()[0]) + "?";
      }
      string name = type.Name;
      int tick = name.IndexOf('`');
      if (tick >= 0) name = name.Substring(0, tick);
      if (type.IsNested) {
        name = Spell(type.DeclaringType) + "." + name;
      } else if (m_Ambiguous.Contains(type.Name) && type.Namespace != null) {
        name = type.Namespace + "." + name;
      }
      if (!type.IsGenericType) return name;
      // A nested type's arguments begin with those of the type around it.
      int outer = type.IsNested ? type.DeclaringType.GetGenericArguments().Length : 0;
      return name + "<" + string.Join(", ", type.GetGenericArguments().Skip(outer).Select(Spell)) + ">";
    }

    string Literal(object value, Type type) {
      if (value == null) {
        bool isStruct = type.IsValueType && Nullable.GetUnderlyingType(type) == null;
        return isStruct ? $"default({Spell(type)})" : "null";
      }
      if (type.IsEnum) {
        string name = Enum.GetName(type, Enum.ToObject(type, value));
        if (name != null) return $"{Spell(type)}.{name}";
        return $"({Spell(type)}){Convert.ToString(value, CultureInfo.InvariantCulture)}";
      }
      if (value is bool) return (bool)value ? "true" : "false";
      if (value is string) return "\"" + ((string)value).Replace("\\", "\\\\").Replace("\"", "\\\"") + "\"";
      if (value is char) return "'" + value + "'";
      if (value is float) return ((float)value).ToString("R", CultureInfo.InvariantCulture) + "f";
      if (value is double) return ((double)value).ToString("R", CultureInfo.InvariantCulture);
      return Convert.ToString(value, CultureInfo.InvariantCulture);
    }

    // The types that a type's declaration and members mention.
    static IEnumerable<Type> Mentions(Type type) {
      const BindingFlags kAll = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance |
                                BindingFlags.Static | BindingFlags.DeclaredOnly;
      var direct = new List<Type>();
      if (type.BaseType != null) direct.Add(type.BaseType);
      direct.AddRange(type.GetInterfaces());
      foreach (MemberInfo member in type.GetMembers(kAll).Where(member => IsVisible(type, member))) {
        var method = member as MethodBase;
        if (member is FieldInfo) direct.Add(((FieldInfo)member).FieldType);
        if (member is PropertyInfo) direct.Add(((PropertyInfo)member).PropertyType);
        if (member is EventInfo) direct.Add(((EventInfo)member).EventHandlerType);
        if (member is MethodInfo) direct.Add(((MethodInfo)member).ReturnType);
        if (method == null) continue;
        direct.AddRange(method.GetParameters().Select(parameter => parameter.ParameterType));
        if (!method.IsGenericMethodDefinition) continue;
        var arguments = method.GetGenericArguments();
        direct.AddRange(arguments.SelectMany(argument => argument.GetGenericParameterConstraints()));
      }
      return direct.SelectMany(Parts);
    }

    static IEnumerable<Type> Parts(Type type) {
      if (type.HasElementType) return Parts(type.GetElementType());
      if (type.IsGenericParameter) return Enumerable.Empty<Type>();
      if (!type.IsGenericType) return new[] { type };
      return new[] { type.GetGenericTypeDefinition() }.Concat(type.GetGenericArguments().SelectMany(Parts));
    }

    // Markdown.

    static string Summary(MemberInfo member) {
      var summary = member.GetCustomAttributesData()
                        .FirstOrDefault(data => data.AttributeType.Name == "SummaryAttribute");
      return summary == null ? null : (string)summary.ConstructorArguments[0].Value;
    }

    static string Escape(string text) => text.Replace("<", "\\<").Replace(">", "\\>");

    // As a heading is linked: lower case, without punctuation, dashes for spaces and a number for a repeat.
    string Anchor(string heading) {
      var anchor = new StringBuilder();
      foreach (char c in heading.ToLowerInvariant()) {
        if (char.IsLetterOrDigit(c) || c == '_' || c == '-') {
          anchor.Append(c);
        } else if (c == ' ') {
          anchor.Append('-');
        }
      }
      string text = anchor.ToString();
      int count;
      m_Anchors.TryGetValue(text, out count);
      m_Anchors[text] = count + 1;
      return count == 0 ? text : $"{text}-{count}";
    }
  }
}
