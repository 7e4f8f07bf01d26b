/*
 * Steps values towards their end once a frame, whatever their type, as a Vector4 read and written
 * through two functions. Begin puts these into a State and schedules its Step with the loop, whose
 * callback holds the strong reference. Handles and s_Playing hold weak ones, so each setter first
 * checks that the State still exists. Disposing `stepping` or losing an owner stops a tween
 * without completing it.
 */
#include "korvane/platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "korvane/platform/async/tasks.h"

namespace korvane::platform {

struct Tween::State {
  // Lets Kill find tweens by target. Entries may have expired, so each has to be locked before
  // use; Begin sweeps out the dead ones.
  static inline std::vector<std::weak_ptr<State>> s_Playing;

  bool isPlaying() const { return stepping.isActive() && std::ranges::none_of(owners, &Lifeline::expired); }

  /// Gives whether the tween is over.
  bool Step() {
    // Comes before get and set, which may reach into an object that died with its owner's
    // lifeline.
    if (!isPlaying()) return true;
    if (!start) start = get();
    elapsed += isUnscaled ? Time::unscaledDeltaTime() : Time::deltaTime();

    constexpr double kRounding = 1e-5;
    // When speed-based, the duration is units a second: 100 units at 200 take 0.5 seconds.
    const float length = isSpeedBased && duration > 0 ? glm::distance(*start, end) / duration : duration;
    // The negated test also catches a NaN length, and ends a tween without length before anything
    // divides by it, even one that loops forever. The tolerance spares an extra frame when summed
    // frame times fall just short.
    const bool isOver = !(length > 0) || (loops != kForever && elapsed + kRounding >= length * loops);
    if (!isOver) {
      // Odd passes run backwards: 1.5 lengths in, the value is halfway back, at progress 0.5.
      const double passes = std::fmod(elapsed / length, 2);
      const auto progress = static_cast<float>(passes < 1 ? passes : 2 - passes);
      set(*start + (end - *start) * Evaluate(isSpeedBased ? Ease::Linear : ease, progress));
      return false;
    }

    set(loops % 2 == 0 ? *start : end);
    // The setter runs outside code, which may have killed the tween or destroyed an owner.
    // Completion is then not reported.
    if (!isPlaying()) return true;
    // Disposed first, so that the callback already finds this tween stopped.
    stepping.Dispose();
    onComplete();
    return true;
  }

  const Object* target = nullptr;
  std::vector<Lifeline> owners;
  std::function<Vector4()> get;
  std::function<void(Vector4)> set;
  std::optional<Vector4> start;
  Vector4 end;
  float duration = 0;
  double elapsed = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  bool isUnscaled = false;
  bool isSpeedBased = false;
  Action<> onComplete;
  Subscription stepping;
};

Tween Tween::FromVector(Vector4 value) const {
  if (const auto state = m_State.lock(); state && state->isPlaying()) {
    state->start = value;
    state->set(value);
  }
  return *this;
}

Tween Tween::SetEase(Ease ease) const {
  if (const auto state = m_State.lock()) state->ease = ease;
  return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
  if (const auto state = m_State.lock()) state->isUnscaled = unscaled;
  return *this;
}

Tween Tween::SetSpeedBased() const {
  if (const auto state = m_State.lock()) state->isSpeedBased = true;
  return *this;
}

Tween Tween::SetYoyoLoops(int count) const {
  // Negative counts loop forever, and 0 becomes 1.
  if (const auto state = m_State.lock()) state->loops = count < 0 ? kForever : std::max(count, 1);
  return *this;
}

Tween Tween::SetLink(const Object& owner) const {
  if (const auto state = m_State.lock()) state->owners.push_back(owner.lifeline());
  return *this;
}

Tween Tween::OnComplete(Action<> callback) const {
  if (const auto state = m_State.lock()) state->onComplete = std::move(callback);
  return *this;
}

bool Tween::isPlaying() const {
  const auto state = m_State.lock();
  return state && state->isPlaying();
}

void Tween::Kill() const {
  if (const auto state = m_State.lock()) state->stepping.Dispose();
}

Task<> Tween::WhenStopped() const {
  // The copied handle is weak, so waiting does not prolong the tween.
  return Tasks::WaitUntil([tween = *this] { return !tween.isPlaying(); });
}

Tween Tweens::Scale(Transform& transform, Vector3 end, float duration) {
  return To(transform, &Transform::localScale, &Transform::setLocalScale, end, duration);
}

Tween Tweens::AnchorMin(RectTransform& transform, Vector2 end, float duration) {
  return To(transform, &RectTransform::anchorMin, &RectTransform::setAnchorMin, end, duration);
}

Tween Tweens::AnchorMax(RectTransform& transform, Vector2 end, float duration) {
  return To(transform, &RectTransform::anchorMax, &RectTransform::setAnchorMax, end, duration);
}

void Tweens::Kill(const Object& target) {
  for (const auto& each : Tween::State::s_Playing) {
    if (const auto state = each.lock(); state && state->target == &target) state->stepping.Dispose();
  }
}

Tween Tweens::Begin(const Object* target, std::function<Vector4()> get, std::function<void(Vector4)> set,
                    Vector4 end, float duration) {
  const auto state = std::make_shared<Tween::State>(Tween::State{
      .target = target, .get = std::move(get), .set = std::move(set), .end = end, .duration = duration});
  // The target is an owner like those of SetLink: the first of them to expire ends the tween.
  if (target) state->owners.push_back(target->lifeline());
  // The loop is the one owner, so a tween that is over holds on to nothing, whoever has its handle.
  state->stepping = Loop::Schedule(FramePhase::Tweens, [state] { return state->Step(); });

  std::erase_if(Tween::State::s_Playing, [](const auto& each) { return each.expired(); });
  Tween::State::s_Playing.push_back(state);
  Tween tween;
  tween.m_State = state;
  return tween;
}

}  // namespace korvane::platform
