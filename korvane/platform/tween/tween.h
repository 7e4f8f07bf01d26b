#pragma once

#include <memory>

#include "korvane/platform/async/task.h"
#include "korvane/platform/core/delegate.h"
#include "korvane/platform/core/rect_transform.h"
#include "korvane/platform/tween/ease.h"

namespace korvane::platform {

/// The handle of a value on its way to another. It plays until it completes, is killed, or loses its target.
/// Set it up in the frame that starts it:
///
///     Tweens::Scale(window, Vector3(1), 0.3f).From(Vector3(0.5f)).SetEase(Ease::OutBack).SetUnscaled();
///
/// Unless told otherwise it eases with `OutQuad` on scaled time, from the value found at its first step.
class Tween {
 public:
  static constexpr int kForever = -1;

  /// One that is not playing.
  Tween() = default;

  /// Sets the start value, and applies it at once.
  template <class T>
  Tween From(T value) const {
    return FromVector(ToVector(value));
  }
  Tween SetEase(Ease ease) const;
  Tween SetUnscaled(bool unscaled = true) const;
  /// Takes the duration as a steady speed, in units a second.
  Tween SetSpeedBased() const;
  /// Plays `count` times, or `kForever`, there and back by turns.
  Tween SetYoyoLoops(int count) const;
  /// Also ends with `owner`.
  Tween SetLink(const Object& owner) const;
  /// Runs only when the tween reaches its end.
  Tween OnComplete(Action<> callback) const;

  bool isPlaying() const;
  /// Stops it where it stands, without completing.
  void Kill() const;

  /// Ends in the first frame that finds it no longer playing, for whatever reason.
  Task<> WhenStopped() const;

 private:
  friend class Tweens;
  struct State;

  static Vector4 ToVector(float value) { return {value, 0, 0, 0}; }
  static Vector4 ToVector(Vector2 value) { return {value, 0, 0}; }
  static Vector4 ToVector(Vector3 value) { return {value, 0}; }
  static Vector4 ToVector(Color value) { return {value.r, value.g, value.b, value.a}; }

  template <class T>
  static T FromVectorAs(Vector4 value) {
    if constexpr (std::same_as<T, float>) {
      return value.x;
    } else if constexpr (std::same_as<T, Color>) {
      return {value.x, value.y, value.z, value.w};
    } else {
      return T(value);
    }
  }

  Tween FromVector(Vector4 value) const;

  std::weak_ptr<State> m_State;
};

/// Starts and stops tweens of floats, vectors and colours. Durations are in seconds.
class Tweens {
 public:
  /// `target`, when there is one, is what `Kill` goes by and what the tween ends with.
  template <class T>
  static Tween To(const Object* target, Delegate<T()> get, Action<T> set, T end, float duration) {
    return Begin(
        target, [get] { return Tween::ToVector(get()); },
        [set](Vector4 value) { set(Tween::FromVectorAs<T>(value)); }, Tween::ToVector(end), duration);
  }

  /// Tweens a property: `Tweens::To(group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 1.f, 0.25f)`.
  template <class Target, class Getter, class Setter, class T>
    requires std::is_member_function_pointer_v<Getter>
  static Tween To(Target& target, Getter get, Setter set, T end, float duration) {
    return To<T>(&target, {&target, get}, {&target, set}, end, duration);
  }

  static Tween Scale(Transform& transform, Vector3 end, float duration);
  static Tween AnchorMin(RectTransform& transform, Vector2 end, float duration);
  static Tween AnchorMax(RectTransform& transform, Vector2 end, float duration);

  /// Stops every tween of `target`, without completing.
  static void Kill(const Object& target);

 private:
  static Tween Begin(const Object* target, std::function<Vector4()> get, std::function<void(Vector4)> set,
                     Vector4 end, float duration);
};

}  // namespace korvane::platform
