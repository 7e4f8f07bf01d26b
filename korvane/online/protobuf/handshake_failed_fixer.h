#pragma once

namespace korvane {

/// A switch that outlasts restarts: it has server certificates judged by an explicit hook, which accepts
/// exactly those that the standard validation does.
class HandshakeFailedFixer {
 public:
  static bool needAutoFix();
  static void setNeedAutoFix(bool isNeeded);

  /// Installs the hook, now and at every later start.
  static void Fix();
  /// A start-up hook, for after the first scene.
  static void AutoFix();
};

}  // namespace korvane
