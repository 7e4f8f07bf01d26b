using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Linq;
using System.Reflection;
using Korvane.Interop;

namespace Korvane {

/// <summary>Reads and writes the script's objects as JSON, by their public fields and properties.</summary>
public static partial class ObjectMapper {
  static readonly Dictionary<Tuple<Type, Type>, Func<object, object>> s_Importers =
      new Dictionary<Tuple<Type, Type>, Func<object, object>>();

  public static string ToJson(object value) => Write(Flatten(value, 0));

  /// <summary>Members that T does not have are passed over. Throws FormatException.</summary>
  public static T ToObject<T>(string json) => (T)Read(Parse(json), typeof(T));

  /// <summary>Gives dictionaries, lists, texts, flags, longs and doubles.</summary>
  public static object ToObject(string json) => Parse(json);

  /// <summary>TJson is bool, int, long (for what does not fit an int), double or string.</summary>
  public static void RegisterImporter<TJson, TValue>(Func<TJson, TValue> importer) =>
      s_Importers[Tuple.Create(typeof(TJson), typeof(TValue))] = value => importer((TJson)value);

  /// <summary>The same value with a dictionary in place of each object.</summary>
  static object Flatten(object value, int depth) {
    if (depth > AnyValue.MaxDepth) throw new ArgumentException("The value is nested too deeply, or holds itself.");
    if (value is DateTime) return ((DateTime)value).ToString("o", CultureInfo.InvariantCulture);
    if (value == null || value is IConvertible || value is Object) return value;
    if (value is IEnumerable && !(value is IDictionary)) {
      return ((IEnumerable)value).Cast<object>().Select(item => Flatten(item, depth + 1)).ToList();
    }
    var members = value is IDictionary ? AnyValue.EntriesOf((IDictionary)value) : AnyValue.MembersOf(value);
    return members.ToDictionary(member => member.Key, member => Flatten(member.Value, depth + 1));
  }

  static object Read(object json, Type type) {
    Type underlying = Nullable.GetUnderlyingType(type);
    if (json == null && (underlying != null || !type.IsValueType)) return null;
    if (json == null) throw Mismatch("null", type);
    if (type == typeof(object)) return json;
    type = underlying ?? type;

    if (json is List<object>) return ReadList((List<object>)json, type);
    if (json is Dictionary<string, object>) return ReadMembers((Dictionary<string, object>)json, type);
    return ReadScalar(json, type);
  }

  static object ReadScalar(object json, Type type) {
    if (json is long && (long)json == (int)(long)json) json = (int)(long)json;
    if (json.GetType() == type) return json;

    Func<object, object> importer;
    if (s_Importers.TryGetValue(Tuple.Create(json.GetType(), type), out importer)) return importer(json);
    object imported = Import(json, type.Name);
    if (imported != null) return Convert.ChangeType(imported, type, CultureInfo.InvariantCulture);

    bool isWhole = json is int || json is long;
    bool wantsReal = type == typeof(float) || type == typeof(double) || type == typeof(decimal);
    bool wantsWhole = type.IsPrimitive && type != typeof(bool) && type != typeof(char);
    try {
      if (isWhole && type.IsEnum) return Enum.ToObject(type, json);
      if (json is string && type == typeof(DateTime)) {
        return DateTime.Parse((string)json, CultureInfo.InvariantCulture, DateTimeStyles.RoundtripKind);
      }
      if ((isWhole && (wantsWhole || wantsReal)) || (json is double && wantsReal) ||
          (json is string && type == typeof(char))) {
        return Convert.ChangeType(json, type, CultureInfo.InvariantCulture);
      }
    } catch (OverflowException) {
      // It is reported below, like any other value that does not fit.
    }
    throw Mismatch(Write(json), type);
  }

  static object ReadList(List<object> items, Type type) {
    Type itemType = type.IsArray ? type.GetElementType() : type.GenericTypeArguments.FirstOrDefault();
    Type listType = typeof(List<>).MakeGenericType(itemType ?? typeof(object));
    if (!type.IsArray && !type.IsAssignableFrom(listType)) throw Mismatch("A list", type);

    var list = (IList)Activator.CreateInstance(listType);
    foreach (object item in items) list.Add(Read(item, itemType ?? typeof(object)));
    if (!type.IsArray) return list;
    Array array = Array.CreateInstance(itemType, list.Count);
    list.CopyTo(array, 0);
    return array;
  }

  static object ReadMembers(Dictionary<string, object> members, Type type) {
    const BindingFlags Flags = BindingFlags.Public | BindingFlags.Instance;
    if (type.IsAbstract || typeof(IConvertible).IsAssignableFrom(type) || typeof(IList).IsAssignableFrom(type)) {
      throw Mismatch("An object", type);
    }
    object result = Activator.CreateInstance(type, true);
    Type[] arguments = type.GenericTypeArguments;
    foreach (var member in members) {
      if (result is IDictionary && arguments.Length == 2) {
        object key = arguments[0].IsEnum ? Enum.Parse(arguments[0], member.Key)
                                         : Convert.ChangeType(member.Key, arguments[0], CultureInfo.InvariantCulture);
        ((IDictionary)result)[key] = Read(member.Value, arguments[1]);
        continue;
      }
      FieldInfo field = type.GetField(member.Key, Flags);
      PropertyInfo property = type.GetProperty(member.Key, Flags);
      if (field != null) field.SetValue(result, Read(member.Value, field.FieldType));
      else if (property?.CanWrite == true) property.SetValue(result, Read(member.Value, property.PropertyType));
    }
    return result;
  }

  static Exception Mismatch(string what, Type type) => new FormatException($"{what} cannot be read as {type}.");
}

}
