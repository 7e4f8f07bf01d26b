#pragma once

#include "korvane/platform/async/task.h"
#include "korvane/platform/core/component.h"
#include "korvane/platform/core/log.h"

namespace korvane {

/// Uploads each error and exception of the main thread's log to the cloud log service, in a signed request of
/// its own. An upload that fails is dropped with a warning.
class TencentClsLogListener : public Component {
 public:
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

  static inline Ref<TencentClsLogListener> s_Instance;
};

}  // namespace korvane
