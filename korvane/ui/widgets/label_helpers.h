#pragma once

#include <string>

#include "korvane/platform/async/task.h"
#include "korvane/platform/core/loop.h"
#include "korvane/platform/ui/text.h"

namespace korvane {

/// While it is enabled, types a text such as "..." into the label on its object, over and over.
class AutoTyper : public Component {
 public:
  static void Describe(Type<AutoTyper>& type);

 private:
  void OnEnable() override;
  void OnDisable() override { m_TimerAction.Dispose(); }
  void ShowTick(std::int64_t tick) const;

  std::string m_DisplayText = "...";
  /// Seconds of scaled time from one character to the next.
  float m_Interval = 0.5f;
  Subscription m_TimerAction;
};

/// Gives the label on its object a font that is loaded by name.
class DynamicFontReplacer : public Component {
 public:
  static void Describe(Type<DynamicFontReplacer>& type);

 private:
  void Start() override { ReplaceFont(); }
  Task<> ReplaceFont();

  std::string m_FontName = "DefaultFont";
};

}  // namespace korvane
