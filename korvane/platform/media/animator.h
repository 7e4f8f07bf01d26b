#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "korvane/platform/core/component.h"
#include "korvane/platform/core/names.h"
#include "korvane/platform/media/curve.h"

namespace korvane::platform {

class Animator;

struct AnimatorStateInfo {
  /// In seconds.
  float length = 0;
  /// 1 at the end of one play-through, and rising from there. A state of no length is always at 1.
  float normalizedTime = 0;
};

/// Code that follows one state of one animator.
class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;

  /// Lets scene data name T among a state's "behaviours".
  template <class T>
  static void Register() {
    Register(TypeName<T>(), [] { return std::make_shared<T>(); });
  }

  virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
  virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
  /// Another state takes over: this one's `next`, or one that was asked for.
  virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}

 private:
  static void Register(std::string name, std::function<std::shared_ptr<StateBehaviour>()> create);
};

/// The keyed values of one property of one object.
struct AnimatorTrack : Curve {
  /// Position is a rect transform's anchored one, Rotation is in degrees about z, Alpha is a canvas group's
  /// and Color a graphic's.
  enum class Property { Position, Scale, Rotation, Alpha, Color };

  static void Describe(Type<AnimatorTrack>& type);
  void Apply(float time) const;

  Ref<GameObject> object;
  Property property = Property::Position;
};

struct AnimatorState {
  /// A behaviour's name in the data, and the instance that this animator has of it.
  struct Behaviour {
    std::string name;
    std::shared_ptr<StateBehaviour> instance;
  };

  static void Describe(Type<AnimatorState>& type);

  std::string name;
  float length = 0;
  bool loop = false;
  /// The state that takes over after one play-through. Without one, this state stays.
  std::string next;
  std::vector<AnimatorTrack> tracks;
  std::vector<Behaviour> behaviours;
};

/// Plays one of its named states at a time. Each time it is enabled it starts afresh, in `defaultState` if
/// it has one.
class Animator : public Component {
 public:
  static void Describe(Type<Animator>& type);

  /// Leaves the current state and enters this one at its start, at once. Throws `ArgumentException` for a
  /// state that it does not have.
  void Play(const std::string& stateName);

  /// Empty while it is in no state.
  std::string currentState() const { return m_Current ? m_Current->name : ""; }

 private:
  using Callback = void (StateBehaviour::*)(Animator&, const AnimatorStateInfo&);

  /// Each state that it names is one of its own, as `Play` would otherwise fail when the scene runs.
  void CheckStates(const DataNode& data) const;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override { m_Current = nullptr; }
  void ApplyTracks() const;
  void Tell(const AnimatorState& state, Callback callback);

  std::vector<AnimatorState> m_States;
  std::string m_DefaultState;
  bool m_UseUnscaledTime = true;

  const AnimatorState* m_Current = nullptr;
  float m_Time = 0;
};

}  // namespace korvane::platform
