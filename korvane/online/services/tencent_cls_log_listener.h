#pragma once

#include "korvane/platform/async/task.h"
#include "korvane/platform/core/component.h"
#include "korvane/platform/core/log.h"

namespace korvane {

/// Uploads each error and exception of the main thread's log to the cloud log service, in a signed request of
/// its own. An upload that fails is dropped with a warning.
///
/// At most `kMostUploadsInFlight` uploads are under way at once, those of listeners that are gone included: a
/// line that comes while they are is dropped, since a server can make errors faster than any service takes
/// them. A warning tells how many were dropped, `kDropNoteSeconds` of unscaled time after the first drop
/// that it counts, so there is at most one such line in that time; and a warning is never uploaded, so it
/// starts no uploads of its own.
class TencentClsLogListener : public Component {
 public:
  static constexpr int kMostUploadsInFlight = 4;
  static constexpr float kDropNoteSeconds = 10;

  static void Describe(Type<TencentClsLogListener>& type);

  /// Treats a line as if it had been logged. Does nothing while no listener has started.
  static void WriteLog(const std::string& content, const std::string& stackTrace,
                       LogType type = LogType::Error);
  /// Adds a pair to every later upload, or changes its value. No listener needs to exist.
  static void AddExtraParam(const std::string& key, const std::string& value);

  /// Scheme and host, without a trailing slash.
  std::string clsUrl;
  std::string clsTopicId;
  std::string secrectId;
  std::string secrectKey;
  bool uploadInEditorMode = false;
  /// A message that holds any of these is not uploaded.
  std::vector<std::string> ignoreKeywords;

 private:
  void Start() override;
  void OnDestroy() override;

  void HandleLog(const std::string& message, const std::string& stackTrace, LogType type);
  /// Reads all that it needs before its first wait, so it may outlive the listener.
  Task<> Upload(std::string message, std::string stackTrace, LogType type) const;
  static void Drop();
  static void NoteDrops();

  static inline Ref<TencentClsLogListener> s_Instance;
  static inline int s_InFlight = 0;
  /// Since the last note. The next one is due while there are any.
  static inline int s_Dropped = 0;
};

}  // namespace korvane
