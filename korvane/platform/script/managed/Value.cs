using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Linq;
using System.Reflection;
using System.Runtime.InteropServices;

namespace Korvane.Interop {

/// <summary>The mirror image of the host's ScriptValue: the form in which every value crosses.</summary>
[StructLayout(LayoutKind.Explicit, Size = 24)]
struct Value {
  [FieldOffset(0)] public object reference;
  [FieldOffset(8)] public long integer;
  [FieldOffset(16)] public long second;
  [FieldOffset(8)] public double real;
  [FieldOffset(8)] public Vector4 vector;

  public Value[] items => (Value[])reference;

  public static Value Of(object reference) => new Value { reference = reference };
  public static Value OfInteger(long integer) => new Value { integer = integer };
  public static Value OfReal(double real) => new Value { real = real };
  public static Value OfVector(Vector4 vector) => new Value { vector = vector };
  public static Value OfItems(params Value[] items) => Of(items);
  public static Value OfType(Type type) => new Value { reference = type.Name, integer = Host.IndexOf(type) };

  public static Value OfList<T>(IEnumerable<T> list, Func<T, Value> pack) => Of(list?.Select(pack).ToArray());

  public static Value OfMap<K, V>(IEnumerable<KeyValuePair<K, V>> map, Func<K, Value> key, Func<V, Value> item) =>
      Of(map?.SelectMany(entry => new[] { key(entry.Key), item(entry.Value) }).ToArray());

  public static T As<T>(Value value) where T : class => value.reference as T;

  public T[] ToArray<T>(Func<Value, T> unpack) => items.Select(unpack).ToArray();

  public Dictionary<K, V> ToMap<K, V>(Func<Value, K> key, Func<Value, V> item) {
    var map = new Dictionary<K, V>();
    for (int i = 0; i < items.Length; i += 2) map[key(items[i])] = item(items[i + 1]);
    return map;
  }
}

/// <summary>The values of one call. The first brings the target and takes back the result.</summary>
[StructLayout(LayoutKind.Sequential)]
struct Frame {
  public Value v0, v1, v2, v3, v4, v5, v6, v7, v8, v9;
}

/// <summary>Values whose type is known only at run time.</summary>
static class AnyValue {
  public const int MaxDepth = 100;

  enum Tag { Null, Flag, Integer, Real, Text, List, Map, ScriptObject }

  public static Value Pack(object value) => Pack(value, 0);

  public static object Unpack(Value value) {
    switch ((Tag)value.second) {
      case Tag.Flag: return value.integer != 0;
      case Tag.Integer: return value.integer;
      case Tag.Real: return value.real;
      case Tag.List: return value.items.Select(Unpack).ToList();
      case Tag.Map: return value.ToMap(Value.As<string>, Unpack);
      default: return value.reference;
    }
  }

  /// <summary>The public fields and properties of an object, by name.</summary>
  public static IEnumerable<KeyValuePair<string, object>> MembersOf(object value) {
    const BindingFlags Flags = BindingFlags.Public | BindingFlags.Instance;
    Type type = value.GetType();
    foreach (FieldInfo field in type.GetFields(Flags)) {
      yield return new KeyValuePair<string, object>(field.Name, field.GetValue(value));
    }
    // The properties of the engine's vectors are derived from their fields, and lead on for ever.
    if (type.IsValueType && type.Assembly == typeof(Value).Assembly) yield break;
    foreach (PropertyInfo property in type.GetProperties(Flags)) {
      if (property.GetGetMethod() == null || property.GetIndexParameters().Length > 0) continue;
      yield return new KeyValuePair<string, object>(property.Name, property.GetValue(value));
    }
  }

  public static IEnumerable<KeyValuePair<string, object>> EntriesOf(IDictionary map) {
    foreach (DictionaryEntry entry in map) {
      string key = Convert.ToString(entry.Key, CultureInfo.InvariantCulture);
      yield return new KeyValuePair<string, object>(key, entry.Value);
    }
  }

  static Value Pack(object value, int depth) {
    if (depth > MaxDepth) throw new ArgumentException("The value is nested too deeply, or holds itself.");
    if (value == null) return new Value();
    if (value is bool) return Tagged(Tag.Flag, Value.OfInteger((bool)value ? 1 : 0));
    if (value is string || value is char) return Tagged(Tag.Text, Value.Of(value.ToString()));
    if (value is float) {
      // By way of its text, so that 0.1f stays 0.1.
      value = double.Parse(((float)value).ToString("R", CultureInfo.InvariantCulture), CultureInfo.InvariantCulture);
    }
    if (value is double || value is decimal) return Tagged(Tag.Real, Value.OfReal(Convert.ToDouble(value)));
    if (value is Enum || value.GetType().IsPrimitive) {
      return Tagged(Tag.Integer, Value.OfInteger(Convert.ToInt64(value)));
    }

    // Engine objects refer to one another without end, so each stands here as its name.
    if (value is Object) return Pack((Object)value == null ? null : value.ToString(), depth);

    Func<object, Value> pack = item => Pack(item, depth + 1);
    if (value is IDictionary) return Tagged(Tag.Map, Value.OfMap(EntriesOf((IDictionary)value), Value.Of, pack));
    if (value is IEnumerable) return Tagged(Tag.List, Value.OfList(((IEnumerable)value).Cast<object>(), pack));
    if (value.GetType().Assembly != typeof(Value).Assembly) return Tagged(Tag.ScriptObject, Value.Of(value));
    return Tagged(Tag.Map, Value.OfMap(MembersOf(value), Value.Of, pack));
  }

  static Value Tagged(Tag tag, Value value) {
    value.second = (long)tag;
    return value;
  }
}

}
