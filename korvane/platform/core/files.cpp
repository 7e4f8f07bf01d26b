#include "korvane/platform/core/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>
#include <sstream>
#include <utility>

#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/errors.h"

namespace korvane::platform {
namespace {

[[noreturn]] void Fail(std::string_view action, const std::filesystem::path& path, int code = errno) {
  throw IOException(
      fmt::format("Cannot {} {}: {}.", action, path.string(), std::generic_category().message(code)));
}

/// A small file of the system, less its line break, or nothing.
std::string ReadSystemFile(const std::string& file) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "re"), std::fclose);
  if (!stream) return {};
  std::array<char, 4096> buffer{};
  std::string text(buffer.data(), std::fread(buffer.data(), 1, buffer.size(), stream.get()));
  if (text.ends_with('\n')) text.pop_back();
  return text;
}

/// What tells the run of the process `pid` that is going on from every other: its id, when it started
/// since the system did, and which start of the system that was. The id alone does not tell, as a later
/// run may get it again. Empty when there is no such process.
std::string RunOf(pid_t pid) {
  const std::string start = PendingFile::StartInStat(ReadSystemFile(fmt::format("/proc/{}/stat", pid)));
  if (start.empty()) return {};

  static const std::string s_Boot = ReadSystemFile("/proc/sys/kernel/random/boot_id").substr(0, 8);
  return fmt::format("{}-{}-{}", pid, start, s_Boot);
}

/// Read each time, as a child that a fork made is a run of its own. Where the system does not tell, the
/// id alone.
std::string ThisRun() {
  std::string run = RunOf(getpid());
  return run.empty() ? std::to_string(getpid()) : run;
}

}  // namespace

void Files::ReadInPieces(const std::filesystem::path& file, const std::function<void(ByteSpan)>& take) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "rbe"), std::fclose);
  if (!stream) Fail("read", file);

  std::array<std::uint8_t, 64 * 1024> piece;
  while (const std::size_t size = std::fread(piece.data(), 1, piece.size(), stream.get())) {
    take({piece.data(), size});
  }
  if (std::ferror(stream.get())) Fail("read", file);
}

Bytes Files::ReadBytes(const std::filesystem::path& file) {
  Bytes bytes;
  ReadInPieces(file, [&](ByteSpan piece) { bytes.insert(bytes.end(), piece.begin(), piece.end()); });
  return bytes;
}

std::string Files::ReadText(const std::filesystem::path& file) {
  return std::string(Encoding::WithoutByteOrderMark(AsText(ReadBytes(file))));
}

void Files::Write(const std::filesystem::path& file, ByteSpan content) {
  PendingFile pending(file);
  pending.Append(content);
  pending.Commit();
}

void Files::Write(const std::filesystem::path& file, std::string_view content) {
  Write(file, AsBytes(content));
}

void Files::CreateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) Fail("create the folder", folder, error.value());
}

std::filesystem::path Files::programFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

PendingFile::PendingFile(std::filesystem::path destination) : m_Destination(std::move(destination)) {
  static std::atomic<int> s_Count = 0;
  m_Temporary = fmt::format("{}.{}-{}{}", m_Destination.string(), ThisRun(), s_Count++, kSuffix);
  m_Descriptor = open(m_Temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (m_Descriptor < 0) Fail("write", m_Destination);
}

std::string PendingFile::StartInStat(std::string_view stat) {
  // The start is the 22nd field. The second, the program's name in brackets, may hold spaces and brackets.
  const std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string_view::npos) return {};
  std::istringstream fields{std::string(stat.substr(nameEnd + 1))};
  std::string start;
  for (int field = 3; field <= 22; ++field) fields >> start;
  return fields ? start : std::string();
}

bool PendingFile::IsLeftover(const std::filesystem::path& file) {
  if (file.extension() != kSuffix) return false;
  // The name is the destination's, then the run and a count: "a.txt.1234-98765-0123abcd-0.partial". A name
  // of another form was made before names told runs apart.
  const std::string name = file.stem().extension().string();
  const std::size_t count = name.rfind('-');
  const std::string run = count == std::string::npos ? std::string() : name.substr(1, count - 1);
  if (run == ThisRun()) return false;
  pid_t pid = 0;
  std::from_chars(run.data(), run.data() + run.size(), pid);
  const std::string writer = RunOf(pid);
  return writer.empty() || writer != run;
}

PendingFile::~PendingFile() {
  if (m_Descriptor >= 0) close(m_Descriptor);
  if (!m_Temporary.empty()) unlink(m_Temporary.c_str());
}

void PendingFile::Append(ByteSpan bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(m_Descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) Fail("write", m_Destination);
    if (written > 0) bytes = bytes.subspan(written);
  }
}

void PendingFile::Commit(bool flush) {
  if (flush && fsync(m_Descriptor) != 0) Fail("write", m_Destination);
  if (close(std::exchange(m_Descriptor, -1)) != 0) Fail("write", m_Destination);
  if (std::rename(m_Temporary.c_str(), m_Destination.c_str()) != 0) Fail("write", m_Destination);
  m_Temporary.clear();
}

}  // namespace korvane::platform
