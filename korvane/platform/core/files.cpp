#include "korvane/platform/core/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>

#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/errors.h"

namespace korvane::platform {
namespace {

[[noreturn]] void Fail(std::string_view action, const std::filesystem::path& path, int code = errno) {
  throw IOException(
      fmt::format("Cannot {} {}: {}.", action, path.string(), std::generic_category().message(code)));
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
  m_Temporary = fmt::format("{}.{}-{}{}", m_Destination.string(), getpid(), s_Count++, kSuffix);
  m_Descriptor = open(m_Temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (m_Descriptor < 0) Fail("write", m_Destination);
}

bool PendingFile::IsLeftover(const std::filesystem::path& file) {
  return file.extension() == kSuffix &&
         file.filename().string().find(fmt::format(".{}-", getpid())) == std::string::npos;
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
