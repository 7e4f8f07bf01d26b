using System;

/// <summary>Assertions for the scripts of tests. A failure is an exception.</summary>
public static class Check {
  public static void That(bool condition, string what) {
    if (!condition) throw new Exception("Expected: " + what);
  }

  public static void Equal<T>(T actual, T expected) => That(Equals(actual, expected), $"{expected}, not {actual}");

  public static T Throws<T>(Action action) where T : Exception {
    try {
      action();
    } catch (T error) {
      return error;
    }
    throw new Exception("Expected: a " + typeof(T).Name);
  }
}
