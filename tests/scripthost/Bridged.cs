using System;
using System.Runtime.CompilerServices;
using Korvane;
using Object = Korvane.Object;

namespace Bridged {

public class Base {
  public void OnStart() => Log.Info("OnStart");
  void OnDestroy() => Log.Info("OnDestroy");
}

public class Recorder : Base {
  public Recorder() { Log.Info("new"); }

  public void Init(Transform transform, Object[] elements, ILRVariable[] variables) {
    var bridge = transform.GetComponent<ILRComponentBridge>();
    Check.That(bridge.GetILRObject<Base>() == this && bridge.GetILRObject<Fails>() == null, "its own object");
    Log.Info($"Init {transform.name} [{string.Join<Object>(",", elements)}]" +
             string.Concat(Array.ConvertAll(variables, v => $" {v.name}={v.intValue}{v.vector2Value}")));
  }

  public void OnEnable() {
    Log.Info("OnEnable");
    throw new Exception("unheard");
  }

  public void OnDisable() => Log.Info("OnDisable");
}

public class Generic<T> : Base {
  public void Init(Transform transform, Object[] elements, ILRVariable[] variables) {}
  public void OnEnable() => Log.Info($"OnEnable of {typeof(T).Name}");
}

public class OfText : Generic<string> {}
public class OfNumber : Generic<int> {}

// A lifecycle method may be static; it is called without the object.
public class Statics {
  static int s_Count;
  public void Init(Transform transform, Object[] elements, ILRVariable[] variables) {}
  public static void OnEnable() => Log.Info($"static OnEnable {++s_Count}");
  public static void OnStart() => throw new System.InvalidOperationException("static OnStart");
  public void OnDisable() => Log.Info($"OnDisable of {GetType().Name}");
}

public class NoConstructor {
  readonly string m_Text = "constructed";
  public NoConstructor(int unused) {}
  void Init(object transform, object elements, object variables) => Log.Info(m_Text ?? "bare");
}

public class TwoParameters : Base {
  public void Init(Transform transform, Object[] elements) {}
}

public class WrongTypes : Base {
  public void Init(int a, string b, Vector2 c) {}
}

public class Fails : Base {
  // A fault of the runtime's own, not an exception that the script throws.
  static string s_Missing;

  public void Init(Transform transform, Object[] elements, ILRVariable[] variables) => s_Missing.Trim();
}

// Its Init fails at the line that it logs first.
public class FailsAtALine : Base {
  static string s_Missing;

  public void Init(Transform transform, Object[] elements, ILRVariable[] variables) {
    Log.Info(Line().ToString()); s_Missing.Trim();
  }

  static int Line([CallerLineNumber] int line = 0) => line;
}

}

namespace Traced {

// Each plays a state that its Animator lacks, and first logs the line of each call on the way there: the
// framework's error goes through the script's frames uncaught.
public class PlaysAMissingState {
  protected Animator m_Animator;

  protected void PlayWrong() {
    Log.Info(Line().ToString()); m_Animator.Play("Plse");
  }

  protected static int Line([CallerLineNumber] int line = 0) => line;
}

public class InInit : PlaysAMissingState {
  public void Init(Transform transform, Object[] elements, ILRVariable[] variables) {
    m_Animator = transform.GetComponent<Animator>();
    Log.Info(Line().ToString()); PlayWrong();
  }
}

public class AfterAWait : PlaysAMissingState {
  public void Init(Transform transform, Object[] elements, ILRVariable[] variables) {
    m_Animator = transform.GetComponent<Animator>();
  }

  async void OnEnable() {
    await Tasks.NextFrame();
    Log.Info(Line().ToString()); PlayWrong();
  }
}

// An error of the script's own, in methods small enough for the runtime to inline where it may.
public class Shuffles {
  readonly int[] m_Cards = new int[0];

  public void Init(Transform transform, Object[] elements, ILRVariable[] variables) {
    Shuffle();
  }

  void Shuffle() {
    Top();
  }

  int Top() {
    return m_Cards[0];
  }
}

}
