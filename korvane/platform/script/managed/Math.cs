// The engine's small values. They are plain data here, so that arithmetic on them never calls the host.

using System;

namespace Korvane {

public struct Vector2 : IEquatable<Vector2> {
  public float x, y;

  public Vector2(float x, float y) { this.x = x; this.y = y; }

  public static Vector2 zero => new Vector2();
  public static Vector2 one => new Vector2(1, 1);
  public float magnitude => (float)Math.Sqrt(x * x + y * y);
  public Vector2 normalized => magnitude > 0 ? this / magnitude : zero;

  public static Vector2 operator -(Vector2 p) => p * -1;
  public static implicit operator Vector3(Vector2 v) => new Vector3(v.x, v.y);
  public static explicit operator Vector2(Vector3 v) => new Vector2(v.x, v.y);
  public static Vector2 operator +(Vector2 p, Vector2 q) => new Vector2(p.x + q.x, p.y + q.y);
  public static Vector2 operator -(Vector2 p, Vector2 q) => new Vector2(p.x - q.x, p.y - q.y);
  public static Vector2 operator *(Vector2 p, float k) => new Vector2(p.x * k, p.y * k);
  public static Vector2 operator *(float k, Vector2 p) => p * k;
  public static Vector2 operator /(Vector2 p, float k) => p * (1 / k);
  public static Vector2 Lerp(Vector2 p, Vector2 q, float t) => p + (q - p) * Math.Max(0, Math.Min(t, 1));

  public static bool operator ==(Vector2 p, Vector2 q) => p.Equals(q);
  public static bool operator !=(Vector2 p, Vector2 q) => !p.Equals(q);
  public bool Equals(Vector2 other) => x == other.x && y == other.y;
  public override bool Equals(object other) => other is Vector2 && Equals((Vector2)other);
  public override int GetHashCode() => Tuple.Create(x, y).GetHashCode();
  public override string ToString() => FormattableString.Invariant($"({x}, {y})");

  internal Vector4 ToFloats() => new Vector4(x, y, 0, 0);
  internal static Vector2 FromFloats(Vector4 v) => new Vector2(v.x, v.y);
}

public struct Vector3 : IEquatable<Vector3> {
  public float x, y, z;

  public Vector3(float x, float y, float z = 0) { this.x = x; this.y = y; this.z = z; }

  public static Vector3 zero => new Vector3();
  public static Vector3 one => new Vector3(1, 1, 1);
  public float magnitude => (float)Math.Sqrt(x * x + y * y + z * z);
  public Vector3 normalized => magnitude > 0 ? this / magnitude : zero;

  public static Vector3 operator -(Vector3 p) => p * -1;
  public static Vector3 operator +(Vector3 p, Vector3 q) => new Vector3(p.x + q.x, p.y + q.y, p.z + q.z);
  public static Vector3 operator -(Vector3 p, Vector3 q) => new Vector3(p.x - q.x, p.y - q.y, p.z - q.z);
  public static Vector3 operator *(Vector3 p, float k) => new Vector3(p.x * k, p.y * k, p.z * k);
  public static Vector3 operator *(float k, Vector3 p) => p * k;
  public static Vector3 operator /(Vector3 p, float k) => p * (1 / k);
  public static Vector3 Lerp(Vector3 p, Vector3 q, float t) => p + (q - p) * Math.Max(0, Math.Min(t, 1));

  public static bool operator ==(Vector3 p, Vector3 q) => p.Equals(q);
  public static bool operator !=(Vector3 p, Vector3 q) => !p.Equals(q);
  public bool Equals(Vector3 other) => x == other.x && y == other.y && z == other.z;
  public override bool Equals(object other) => other is Vector3 && Equals((Vector3)other);
  public override int GetHashCode() => Tuple.Create(x, y, z).GetHashCode();
  public override string ToString() => FormattableString.Invariant($"({x}, {y}, {z})");

  internal Vector4 ToFloats() => new Vector4(x, y, z, 0);
  internal static Vector3 FromFloats(Vector4 v) => new Vector3(v.x, v.y, v.z);
}

public struct Vector4 : IEquatable<Vector4> {
  public float x, y, z, w;

  public Vector4(float x, float y, float z, float w) { this.x = x; this.y = y; this.z = z; this.w = w; }

  public static Vector4 operator +(Vector4 p, Vector4 q) => new Vector4(p.x + q.x, p.y + q.y, p.z + q.z, p.w + q.w);
  public static Vector4 operator -(Vector4 p, Vector4 q) => new Vector4(p.x - q.x, p.y - q.y, p.z - q.z, p.w - q.w);
  public static Vector4 operator *(Vector4 p, float k) => new Vector4(p.x * k, p.y * k, p.z * k, p.w * k);
  public static Vector4 operator *(float k, Vector4 p) => p * k;
  public static Vector4 operator /(Vector4 p, float k) => p * (1 / k);
  public static Vector4 Lerp(Vector4 p, Vector4 q, float t) => p + (q - p) * Math.Max(0, Math.Min(t, 1));

  public static bool operator ==(Vector4 p, Vector4 q) => p.Equals(q);
  public static bool operator !=(Vector4 p, Vector4 q) => !p.Equals(q);
  public bool Equals(Vector4 other) => x == other.x && y == other.y && z == other.z && w == other.w;
  public override bool Equals(object other) => other is Vector4 && Equals((Vector4)other);
  public override int GetHashCode() => Tuple.Create(x, y, z, w).GetHashCode();
  public override string ToString() => FormattableString.Invariant($"({x}, {y}, {z}, {w})");

  internal Vector4 ToFloats() => new Vector4(x, y, z, w);
  internal static Vector4 FromFloats(Vector4 v) => new Vector4(v.x, v.y, v.z, v.w);
}

public struct Color : IEquatable<Color> {
  public float r, g, b, a;

  public Color(float r, float g, float b, float a = 1) { this.r = r; this.g = g; this.b = b; this.a = a; }

  public static Color white => new Color(1, 1, 1);
  public static Color black => new Color(0, 0, 0);
  public static Color clear => new Color();

  public static Color operator +(Color p, Color q) => new Color(p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a);
  public static Color operator -(Color p, Color q) => new Color(p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a);
  public static Color operator *(Color p, float k) => new Color(p.r * k, p.g * k, p.b * k, p.a * k);
  public static Color operator *(float k, Color p) => p * k;
  public static Color operator /(Color p, float k) => p * (1 / k);
  public static Color Lerp(Color p, Color q, float t) => p + (q - p) * Math.Max(0, Math.Min(t, 1));

  public static bool operator ==(Color p, Color q) => p.Equals(q);
  public static bool operator !=(Color p, Color q) => !p.Equals(q);
  public bool Equals(Color other) => r == other.r && g == other.g && b == other.b && a == other.a;
  public override bool Equals(object other) => other is Color && Equals((Color)other);
  public override int GetHashCode() => Tuple.Create(r, g, b, a).GetHashCode();
  public override string ToString() => FormattableString.Invariant($"({r}, {g}, {b}, {a})");

  internal Vector4 ToFloats() => new Vector4(r, g, b, a);
  internal static Color FromFloats(Vector4 v) => new Color(v.x, v.y, v.z, v.w);
}

public struct Rect : IEquatable<Rect> {
  public float x, y, width, height;

  public Rect(float x, float y, float width, float height) { this.x = x; this.y = y; this.width = width; this.height = height; }

  public Vector2 min => new Vector2(x, y);
  public Vector2 max => min + size;
  public Vector2 size => new Vector2(width, height);
  public Vector2 center => min + size / 2;
  public bool Contains(Vector2 p) => p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;

  public static bool operator ==(Rect p, Rect q) => p.Equals(q);
  public static bool operator !=(Rect p, Rect q) => !p.Equals(q);
  public bool Equals(Rect other) => x == other.x && y == other.y && width == other.width && height == other.height;
  public override bool Equals(object other) => other is Rect && Equals((Rect)other);
  public override int GetHashCode() => Tuple.Create(x, y, width, height).GetHashCode();
  public override string ToString() => FormattableString.Invariant($"({x}, {y}, {width}, {height})");

  internal Vector4 ToFloats() => new Vector4(x, y, width, height);
  internal static Rect FromFloats(Vector4 v) => new Rect(v.x, v.y, v.z, v.w);
}

public struct Quaternion : IEquatable<Quaternion> {
  public float x, y, z, w;

  public Quaternion(float x, float y, float z, float w) { this.x = x; this.y = y; this.z = z; this.w = w; }

  public static Quaternion identity => new Quaternion(0, 0, 0, 1);

  [Interop.Summary("The rotation about z, then x, then y, in degrees.")]
  public static Quaternion Euler(float x, float y, float z) => About(0, 1, 0, y) * About(1, 0, 0, x) * About(0, 0, 1, z);

  public static Quaternion operator *(Quaternion p, Quaternion q) => new Quaternion(
      p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y, p.w * q.y + p.y * q.w + p.z * q.x - p.x * q.z,
      p.w * q.z + p.z * q.w + p.x * q.y - p.y * q.x, p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z);

  static Quaternion About(float x, float y, float z, float degrees) {
    double half = degrees * Math.PI / 360;
    var sine = (float)Math.Sin(half);
    return new Quaternion(x * sine, y * sine, z * sine, (float)Math.Cos(half));
  }

  public static bool operator ==(Quaternion p, Quaternion q) => p.Equals(q);
  public static bool operator !=(Quaternion p, Quaternion q) => !p.Equals(q);
  public bool Equals(Quaternion other) => x == other.x && y == other.y && z == other.z && w == other.w;
  public override bool Equals(object other) => other is Quaternion && Equals((Quaternion)other);
  public override int GetHashCode() => Tuple.Create(x, y, z, w).GetHashCode();
  public override string ToString() => FormattableString.Invariant($"({x}, {y}, {z}, {w})");

  internal Vector4 ToFloats() => new Vector4(x, y, z, w);
  internal static Quaternion FromFloats(Vector4 v) => new Quaternion(v.x, v.y, v.z, v.w);
}

}
