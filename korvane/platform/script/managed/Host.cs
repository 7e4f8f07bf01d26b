using System;
using System.Collections.Generic;
using System.Linq;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.ExceptionServices;
using System.Runtime.Serialization;
using System.Threading;
using System.Threading.Tasks;

namespace Korvane.Interop {

/// <summary>What the host calls. Its enum HostCall names every method here that takes a frame.</summary>
static class Host {
  const BindingFlags Declared = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance |
                                BindingFlags.Static | BindingFlags.DeclaredOnly;

  static readonly Assembly s_Api = typeof(Host).Assembly;
  static readonly Dictionary<string, Type> s_Types = s_Api.GetExportedTypes().ToDictionary(type => type.FullName);
  static readonly HashSet<Assembly> s_Scripts = new HashSet<Assembly>();
  static readonly ConditionalWeakTable<Exception, object> s_HostErrors = new ConditionalWeakTable<Exception, object>();
  static readonly ConditionalWeakTable<object, object> s_TokenLinks = new ConditionalWeakTable<object, object>();
  static readonly Dictionary<Type, int> s_Indices =
      Enumerable.Range(0, Bindings.Types.Length).ToDictionary(index => Bindings.Types[index]);

  /// <summary>The type's number among the bound ones, or -1.</summary>
  public static int IndexOf(Type type) {
    int index;
    return s_Indices.TryGetValue(type, out index) ? index : -1;
  }

  static void Attach(ref Frame frame) {
    Native.runtime = (IntPtr)frame.v0.integer;
    Native.isMainThread = true;
    AppDomain.CurrentDomain.UnhandledException += (_, e) => MainContext.Report(e.ExceptionObject as Exception);
  }

  static void InstallContext(ref Frame frame) {
    SynchronizationContext.SetSynchronizationContext(new MainContext());
    TaskScheduler.UnobservedTaskException += (_, e) => MainContext.Report(e.Exception.InnerException);
  }

  static void Fingerprint(ref Frame frame) => frame.v0 = Value.Of(Bindings.Fingerprint);

  /// <summary>Loads the script's assembly, with the symbols that the host has checked, or with none.</summary>
  static void Load(ref Frame frame) {
    var bytes = (byte[])frame.v0.reference;
    var symbols = (byte[])frame.v1.reference;
    if (bytes.Length == 0) throw new BadImageFormatException("The assembly is empty.");
    Assembly script = symbols == null ? Assembly.Load(bytes) : Assembly.Load(bytes, symbols);
    foreach (Type type in script.GetTypes()) s_Types[type.FullName] = type;
    s_Scripts.Add(script);
  }

  static void Pump(ref Frame frame) {
    NativeObject.ReleaseDropped();
    MainContext.RunPosted();
  }

  static void Collect(ref Frame frame) {
    // What the host lets go of in one round may have held further wrappers.
    for (int round = 0; round < 3; ++round) {
      GC.Collect();
      GC.WaitForPendingFinalizers();
      NativeObject.ReleaseDropped();
    }
  }

  // Types.

  static void FindType(ref Frame frame) {
    Type type;
    s_Types.TryGetValue((string)frame.v0.reference, out type);
    frame.v0 = Value.Of(type);
  }

  static void DescribeType(ref Frame frame) {
    var type = (Type)frame.v0.reference;
    frame.v0 = Value.Of(type.Name);
    frame.v1 = Value.Of(type.FullName);
    frame.v2 = Value.OfInteger(s_Scripts.Contains(type.Assembly) ? 1 : 0);
  }

  static void Instantiate(ref Frame frame) {
    var type = (Type)frame.v0.reference;
    if (!s_Scripts.Contains(type.Assembly) || !type.IsClass) {
      throw new InvalidCastException(type.FullName + " is no script class.");
    }
    if (type.IsAbstract || type.ContainsGenericParameters) {
      throw new MemberAccessException(type.FullName + " cannot have instances.");
    }
    ConstructorInfo constructor = type.GetConstructor(Declared & ~BindingFlags.Static, null, Type.EmptyTypes, null);
    try {
      frame.v0 = Value.Of(constructor?.Invoke(null) ?? FormatterServices.GetUninitializedObject(type));
    } catch (TargetInvocationException wrapped) {
      ExceptionDispatchInfo.Capture(wrapped.InnerException).Throw();
    }
  }

  static void FindMethod(ref Frame frame) {
    var type = (Type)frame.v0.reference;
    var name = (string)frame.v1.reference;
    long count = frame.v2.integer;
    MethodInfo found = null;
    Assembly home = type.Assembly;
    for (; found == null && type != null && type.Assembly == home; type = type.BaseType) {
      // The explicit implementation of an interface's method has the interface's name in front.
      found = type.GetMethods(Declared).FirstOrDefault(
          method => (method.Name == name || method.Name.EndsWith("." + name, StringComparison.Ordinal)) &&
                    !method.ContainsGenericParameters && method.GetParameters().Length == count);
    }
    frame.v0 = Value.OfInteger(found == null ? 0 : (long)found.MethodHandle.Value);
  }

  static void ClassOf(ref Frame frame) {
    Type type = Bindings.Types[frame.v0.integer];
    frame.v0 = Value.Of(type.IsInterface ? Bindings.StandIns[type] : type);
  }

  // Values and functions.

  static void ToText(ref Frame frame) => frame.v0 = Value.Of(frame.v0.reference.ToString());
  static void Box(ref Frame frame) => frame.v0 = Value.Of(Bindings.Box(frame.v1.integer, frame.v0));
  static void Unbox(ref Frame frame) => frame.v0 = Bindings.Unbox(frame.v1.integer, frame.v0.reference);

  static void CallFunction(ref Frame frame) {
    var callback = (Callback)frame.v0.reference;
    frame.v0 = callback.invoke(callback.function, ref frame);
  }

  // Errors.

  static void NewError(ref Frame frame) {
    var name = (string)frame.v0.reference;
    Type type = s_Api.GetType(name) ?? Type.GetType(name) ?? typeof(Exception);
    ConstructorInfo constructor = type.GetConstructor(new[] { typeof(string), typeof(Exception) });
    var error = (Exception)constructor.Invoke(new[] { frame.v1.reference, frame.v2.reference });
    s_HostErrors.Add(error, frame.v3.reference);
    frame.v0 = Value.Of(error);
  }

  static void DescribeError(ref Frame frame) {
    var error = (Exception)frame.v0.reference;
    s_HostErrors.TryGetValue(error, out frame.v0.reference);
    frame.v1 = Value.Of(error.GetType().FullName);
    frame.v4 = Value.Of(error.InnerException);
    frame.v5 = Value.OfInteger(error is OperationCanceledException ? 1 : 0);
    try {
      frame.v2 = Value.Of(error.Message);
      frame.v3 = Value.Of(error.StackTrace);
    } catch (Exception) {
      // A script can override these two, and its error must still get through.
    }
  }

  // Tasks and tokens.

  static void NewPromise(ref Frame frame) => frame.v0 = Value.Of(new Promise());
  static void Settle(ref Frame frame) => ((Promise)frame.v0.reference).Settle(frame.v1, (Exception)frame.v2.reference);
  static void Watch(ref Frame frame) => ((PendingTask)frame.v0.reference).Watch(frame.v1.reference);

  static void FindLink(ref Frame frame) => s_TokenLinks.TryGetValue(frame.v0.reference, out frame.v0.reference);

  static void Link(ref Frame frame) {
    object cancel = frame.v1.reference;
    Tokens.Unpack(frame.v0).Register(() => MainContext.Run(() => Native.Invoke(cancel, new Frame())));
    s_TokenLinks.Add(frame.v0.reference, cancel);
  }

  static void NewToken(ref Frame frame) => frame.v0 = Value.Of(new CancellationTokenSource());
  static void Cancel(ref Frame frame) => ((CancellationTokenSource)frame.v0.reference).Cancel();
}

}
