// Time, waits, timers and tweens.

#include "korvane/platform/async/tasks.h"
#include "korvane/platform/async/timers.h"
#include "korvane/platform/tween/tween.h"
#include "korvane/scripthost/bindings/callbacks.h"

namespace korvane {
namespace {

// Gives scripts the clocks, the awaitable waits, the timers and the tweens. BindTiming declares
// them in that order and leaves the tweens to BindTweens. The function templates ahead of it turn
// overloaded or generic tween calls into plain functions with one signature, whose address can be
// bound. Calls that make or adjust a tween mostly hand back a Tween, so that a script can chain
// them.
template <class T>
Tween From(const Tween& tween, T value) {
  return tween.From(value);
}

/// The tween of one property of a transform.
template <class Target, auto Get, auto Set, class Value>
Tween TweenOf(Target& target, Value end, float duration) {
  // The getter and setter are template arguments and not captured values, so each property yields
  // a plain function of its own, ready for Extension.
  return Tweens::To(target, Get, Set, end, duration);
}

void BindTweens(ScriptApi& api) {
  api.Enum<Ease>();
  // From is bound once for each value type. The script compiler picks by the argument, which
  // should be of the type the tween moves: a Vector3 for TweenPosition, a Vector2 for
  // TweenAnchoredPosition.
  api.Class<Tween>()
      .Method("From", &From<float>, {"value"})
      .Method("From", &From<Vector2>, {"value"})
      .Method("From", &From<Vector3>, {"value"})
      .Method("From", &From<Color>, {"value"})
      .Method("SetEase", &Tween::SetEase, {"ease"})
      .Method("SetUnscaled", &Tween::SetUnscaled, {"unscaled = true"})
      .Method("SetSpeedBased", &Tween::SetSpeedBased)
      .Method("SetYoyoLoops", &Tween::SetYoyoLoops, {"count"})
      .Method("SetLink", &Tween::SetLink, {"owner"})
      .Method("OnComplete", [](Tween& tween, TweenCallback callback) { return tween.OnComplete(callback); },
              {"callback"})
      .Property("isPlaying", &Tween::isPlaying)
      .Method("Kill", &Tween::Kill);

  // Shared by the property tweens; the first name is the receiver, so a script writes
  // transform.TweenPosition(end, duration).
  const auto names = {"target", "end", "duration"};
  api.StaticClass("Tweens")
      .Static("To",
              [](TweenGetter get, TweenSetter set, float end, float duration, const Object* target) {
                // The target moves from last place in the script call to first in the native one.
                // It comes last for scripts because it is optional, and a parameter with a default
                // has to follow those without.
                return Tweens::To<float>(target, get, set, end, duration);
              },
              {"get", "set", "end", "duration", "target = null"})
      .Static("Kill", &Tweens::Kill, {"target"})
      .Extension("TweenScale", &Tweens::Scale, names)
      .Extension("TweenPosition", &TweenOf<Transform, &Transform::position, &Transform::setPosition, Vector3>,
                 names)
      .Extension("TweenLocalPosition",
                 &TweenOf<Transform, &Transform::localPosition, &Transform::setLocalPosition, Vector3>, names)
      .Extension("TweenAnchoredPosition",
                 &TweenOf<RectTransform, &RectTransform::anchoredPosition,
                          &RectTransform::setAnchoredPosition, Vector2>,
                 names)
      .Extension("TweenAnchorMin", &Tweens::AnchorMin, names)
      .Extension("TweenAnchorMax", &Tweens::AnchorMax, names);
}

}  // namespace

void BindTiming(ScriptApi& api) {
  api.Enum<TimeBase>();
  // Of the clock values only timeScale can be set by a script.
  api.StaticClass("Time")
      .StaticProperty("time", &Time::time)
      .StaticProperty("unscaledTime", &Time::unscaledTime)
      .StaticProperty("deltaTime", &Time::deltaTime)
      .StaticProperty("unscaledDeltaTime", &Time::unscaledDeltaTime)
      .StaticProperty("frameCount", &Time::frameCount)
      .StaticProperty("timeScale", &Time::timeScale, &Time::setTimeScale);

  // The waits and timers that take a time base share this text, so all of them follow scaled time
  // unless the script says otherwise.
  const char* const timeBase = "timeBase = TimeBase.Scaled";
  // The token is a struct, so its default has to be the constant default(...) and cannot be null.
  const char* const token = "token = default(System.Threading.CancellationToken)";
  api.StaticClass("Tasks")
      .Static("Delay", &Tasks::Delay, {"milliseconds", timeBase, token})
      .Static("DelaySeconds", &Tasks::DelaySeconds, {"seconds", timeBase, token})
      .Static("NextFrame", &Tasks::NextFrame)
      .Static("WaitUntil",
              [](Delegate<bool()> condition, CancellationToken token) {
                // The token here is the lambda's own parameter, not the text constant of the same
                // name outside, which serves in the name list below.
                return Tasks::WaitUntil(condition, token);
              },
              {"condition", token});

  // Being an IDisposable, a subscription can stand in a using statement, which disposes of it at
  // the end of the block even when an exception is thrown.
  api.Class<Subscription>()
      .Implements("System.IDisposable")
      .Property("isActive", &Subscription::isActive)
      .Method("Dispose", &Subscription::Dispose);
  api.StaticClass("Timers")
      .Static("After", &Timers::After, {"seconds", "action", timeBase})
      .Static("EveryFrame", &Timers::EveryFrame, {"action"})
      .Static("Every", &Timers::Every, {"seconds", "action", timeBase})
      .Summary("The action gets the number of the tick, from 0, and runs at most once a frame.");

  BindTweens(api);
}

}  // namespace korvane
