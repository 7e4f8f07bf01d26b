#include "korvane/online/services/cls_messages.h"

#include "korvane/online/protobuf/compute_size.h"

namespace korvane::Cls {
namespace {

using namespace ProtoCodec;

constexpr std::uint8_t kTimeTag = 8;

/// The tag of a length-delimited field.
constexpr std::uint8_t Tag(int number) { return number << 3 | 2; }

void Write(IWriteStream& output, int number, const std::string& text) {
  if (text.empty()) return;
  output.WriteRawTag(Tag(number));
  output.WriteString(text);
}

template <class T>
void Write(IWriteStream& output, int number, const std::vector<T>& messages) {
  for (const T& message : messages) {
    output.WriteRawTag(Tag(number));
    output.WriteMessage(message);
  }
}

int Size(const std::string& text) { return text.empty() ? 0 : 1 + ComputeSize::ComputeStringSize(text); }

template <class T>
int Size(const std::vector<T>& messages) {
  int size = 0;
  for (const T& message : messages) {
    const int length = message.CalculateSize();
    size += 1 + ComputeSize::ComputeLengthSize(length) + length;
  }
  return size;
}

}  // namespace

void KeyValue::MergeFrom(IReadStream& input) {
  while (const std::uint32_t tag = input.ReadTag()) {
    if (tag == Tag(1)) {
      key = input.ReadString();
    } else if (tag == Tag(2)) {
      value = input.ReadString();
    } else {
      input.SkipLastField(tag);
    }
  }
}

void KeyValue::WriteTo(IWriteStream& output) const {
  Write(output, 1, key);
  Write(output, 2, value);
}

int KeyValue::CalculateSize() const { return Size(key) + Size(value); }

void Log::MergeFrom(IReadStream& input) {
  while (const std::uint32_t tag = input.ReadTag()) {
    if (tag == kTimeTag) {
      time = input.ReadInt64();
    } else if (tag == Tag(2)) {
      input.ReadMessage(contents.emplace_back());
    } else {
      input.SkipLastField(tag);
    }
  }
}

void Log::WriteTo(IWriteStream& output) const {
  if (time != 0) {
    output.WriteRawTag(kTimeTag);
    output.WriteInt64(time);
  }
  Write(output, 2, contents);
}

int Log::CalculateSize() const {
  return (time != 0 ? 1 + ComputeSize::ComputeInt64Size(time) : 0) + Size(contents);
}

void LogGroup::MergeFrom(IReadStream& input) {
  while (const std::uint32_t tag = input.ReadTag()) {
    if (tag == Tag(1)) {
      input.ReadMessage(logs.emplace_back());
    } else if (tag == Tag(2)) {
      contextFlow = input.ReadString();
    } else if (tag == Tag(3)) {
      filename = input.ReadString();
    } else if (tag == Tag(4)) {
      source = input.ReadString();
    } else if (tag == Tag(5)) {
      input.ReadMessage(logTags.emplace_back());
    } else {
      input.SkipLastField(tag);
    }
  }
}

void LogGroup::WriteTo(IWriteStream& output) const {
  Write(output, 1, logs);
  Write(output, 2, contextFlow);
  Write(output, 3, filename);
  Write(output, 4, source);
  Write(output, 5, logTags);
}

int LogGroup::CalculateSize() const {
  return Size(logs) + Size(contextFlow) + Size(filename) + Size(source) + Size(logTags);
}

void LogGroupList::MergeFrom(IReadStream& input) {
  while (const std::uint32_t tag = input.ReadTag()) {
    if (tag == Tag(1)) {
      input.ReadMessage(logGroupList.emplace_back());
    } else {
      input.SkipLastField(tag);
    }
  }
}

void LogGroupList::WriteTo(IWriteStream& output) const { Write(output, 1, logGroupList); }

int LogGroupList::CalculateSize() const { return Size(logGroupList); }

}  // namespace korvane::Cls
