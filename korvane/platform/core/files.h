#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "korvane/platform/core/base.h"

namespace korvane::platform {

/// Whole files, on any thread. Every failure is an `IOException` that names the file.
class Files {
 public:
  static void ReadInPieces(const std::filesystem::path& file, const std::function<void(ByteSpan)>& take);
  static Bytes ReadBytes(const std::filesystem::path& file);
  /// UTF-8, less a byte-order mark.
  static std::string ReadText(const std::filesystem::path& file);

  /// Replaces the file in one step, as `PendingFile` does.
  static void Write(const std::filesystem::path& file, ByteSpan content);
  static void Write(const std::filesystem::path& file, std::string_view content);

  /// Creates its parents too, and does nothing when it is there.
  static void CreateFolder(const std::filesystem::path& folder);

  /// The folder of the running executable.
  static std::filesystem::path programFolder();
};

/// A file that is written under a temporary name and renamed into place, so that a reader, or the next
/// start after a crash, sees the old content or the new and never a mixture.
class PendingFile {
 public:
  /// What the names of unfinished files end in. Only a killed process leaves one behind.
  static constexpr std::string_view kSuffix = ".partial";
  /// Whether this is such a file of a run of a process that has ended. Its name tells the run, and not
  /// only the process id, which a later run may have again. Those of the processes that run now, this one
  /// among them, may still be written.
  static bool IsLeftover(const std::filesystem::path& file);
  /// When a process started, in clock ticks since the system did, from the line of its /proc/<pid>/stat:
  /// part of what tells its run. Empty for a line without it.
  static std::string StartInStat(std::string_view stat);

  explicit PendingFile(std::filesystem::path destination);
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  /// Discards what was not committed.
  ~PendingFile();

  void Append(ByteSpan bytes);

  /// `flush` waits for the disk, which guards against a power cut as well. A file that is verified before
  /// each use can do without.
  void Commit(bool flush = true);

 private:
  std::filesystem::path m_Destination;
  std::string m_Temporary;
  int m_Descriptor = -1;
};

}  // namespace korvane::platform
