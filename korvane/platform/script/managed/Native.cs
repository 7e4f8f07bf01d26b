using System;
using System.Collections.Concurrent;
using System.Runtime.CompilerServices;
using System.Runtime.ExceptionServices;

namespace Korvane.Interop {

/// <summary>The script's way into the host.</summary>
static class Native {
  // Requests other than bound members, whose ids begin at 0.
  public const int CallFunction = -1, Adopt = -2, Release = -3, Report = -4;

  public static IntPtr runtime;
  [ThreadStatic] public static bool isMainThread;

  public static void Call(int id, ref Frame frame) {
    if (!isMainThread) throw new InvalidOperationException("The framework can be used on the main thread only.");
    Exception error = Dispatch(runtime, id, ref frame);
    if (error != null) ExceptionDispatchInfo.Capture(error).Throw();
  }

  public static void Request(int id, Value first, Value second = default(Value)) {
    var frame = new Frame { v0 = first, v1 = second };
    Call(id, ref frame);
  }

  /// <summary>Calls a function that the host has handed over.</summary>
  public static Value Invoke(object function, Frame frame) {
    frame.v0.reference = function;
    Call(CallFunction, ref frame);
    return frame.v0;
  }

  [MethodImpl(MethodImplOptions.InternalCall)]
  public static extern bool IsAlive(IntPtr cell);

  [MethodImpl(MethodImplOptions.InternalCall)]
  static extern Exception Dispatch(IntPtr runtime, int id, ref Frame frame);
}

/// <summary>A line of the reference of the script API, for a type or member whose name does not say enough.</summary>
[AttributeUsage(AttributeTargets.All, Inherited = false)]
sealed class SummaryAttribute : Attribute {
  public readonly string text;

  public SummaryAttribute(string text) { this.text = text; }
}

/// <summary>Selects the constructor that makes no host object.</summary>
struct Unbound {}

/// <summary>The base of every object that stands for one of the host's.</summary>
public class NativeObject {
  static readonly ConcurrentQueue<IntPtr> s_Dropped = new ConcurrentQueue<IntPtr>();

  /// <summary>Set by the host. It is zero in an object of a script class.</summary>
  internal IntPtr cell;

  internal NativeObject(Unbound unbound) {}

  // This runs on the finaliser's thread, where the host must not be touched.
  ~NativeObject() {
    IntPtr dropped = cell;
    cell = IntPtr.Zero;
    if (dropped != IntPtr.Zero) s_Dropped.Enqueue(dropped);
  }

  internal static void ReleaseDropped() {
    IntPtr dropped;
    while (s_Dropped.TryDequeue(out dropped)) Native.Request(Native.Release, Value.OfInteger((long)dropped));
  }
}

/// <summary>A script function in the host's hands.</summary>
sealed class Callback {
  public delegate Value Invoker(Delegate function, ref Frame frame);

  static readonly ConditionalWeakTable<object, object> s_TargetIds = new ConditionalWeakTable<object, object>();
  static long s_LastTargetId;

  public Delegate function;
  public Invoker invoke;

  /// <summary>Equal delegates get the same two numbers, by which the host removes a handler.</summary>
  public static Value Pack(Delegate function, Invoker invoke) {
    if (function == null) return new Value();
    object target = function.GetInvocationList().Length > 1 ? function : function.Target;
    return new Value {
      reference = new Callback { function = function, invoke = invoke },
      integer = target == null ? 0 : (long)s_TargetIds.GetValue(target, _ => ++s_LastTargetId),
      second = (long)function.Method.MethodHandle.Value,
    };
  }

  /// <summary>The script's own function again, or else the host's in the form that wrap gives it.</summary>
  public static T Unpack<T>(Value value, Func<object, T> wrap) where T : class {
    if (value.reference == null) return null;
    var callback = value.reference as Callback;
    if (callback == null) return wrap(value.reference);
    return callback.function as T ?? Delegate.CreateDelegate(typeof(T), callback.function, "Invoke") as T;
  }
}

}

namespace Korvane {

public class MissingObjectException : Exception {
  public MissingObjectException(string message, Exception inner = null) : base(message, inner) {}
}

/// <summary>An engine object. Once it is destroyed it equals null, and using it throws.</summary>
public partial class Object {
  public static implicit operator bool(Object x) => !ReferenceEquals(x, null) && Interop.Native.IsAlive(x.cell);
  public static bool operator ==(Object x, Object y) => ReferenceEquals(x, y) || (!(bool)x && !(bool)y);
  public static bool operator !=(Object x, Object y) => !(x == y);

  public override bool Equals(object other) => other == null ? !(bool)this : ReferenceEquals(this, other);
  public override int GetHashCode() => RuntimeHelpers.GetHashCode(this);
}

}
