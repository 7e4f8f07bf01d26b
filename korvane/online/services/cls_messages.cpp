#include "korvane/online/services/cls_messages.h"

#include "korvane/online/protobuf/compute_size.h"
#include "korvane/online/protobuf/message_stream.h"

namespace korvane::Cls {
namespace {

using namespace ProtoCodec;

constexpr std::uint8_t kTimeTag = 8;

/// The tag of a length-delimited field.
constexpr std::uint8_t Tag(int number) { return number << 3 | 2; }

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

/// Writes to one kind of stream, whose calls need not be virtual.
template <class Stream>
struct Writer {
  void Field(int number, const std::string& text) {
    if (text.empty()) return;
    output.WriteRawTag(Tag(number));
    output.WriteString(text);
  }

  template <class T>
  void Field(int number, const std::vector<T>& messages) {
    for (const T& message : messages) {
      output.WriteRawTag(Tag(number));
      output.WriteInt64(message.CalculateSize());
      Fields(message);
    }
  }

  void Fields(const KeyValue& pair) {
    Field(1, pair.key);
    Field(2, pair.value);
  }

  void Fields(const Log& log) {
    if (log.time != 0) {
      output.WriteRawTag(kTimeTag);
      output.WriteInt64(log.time);
    }
    Field(2, log.contents);
  }

  void Fields(const LogGroup& group) {
    Field(1, group.logs);
    Field(2, group.contextFlow);
    Field(3, group.filename);
    Field(4, group.source);
    Field(5, group.logTags);
  }

  void Fields(const LogGroupList& list) { Field(1, list.logGroupList); }

  Stream& output;
};

template <class T>
void WriteAny(IWriteStream& output, const T& message) {
  auto* stream = dynamic_cast<MessageStream*>(&output);
  stream ? Writer<MessageStream>{*stream}.Fields(message) : Writer<IWriteStream>{output}.Fields(message);
}

/// Most of an upload is pairs, so they too are read without virtual calls where that can be.
void ReadPair(auto& input, KeyValue& pair) {
  while (const std::uint32_t tag = input.ReadTag()) {
    if (tag == Tag(1) || tag == Tag(2)) {
      (tag == Tag(1) ? pair.key : pair.value) = input.ReadString();
    } else {
      input.SkipLastField(tag);
    }
  }
}

}  // namespace

void KeyValue::MergeFrom(IReadStream& input) {
  auto* stream = dynamic_cast<MessageStream*>(&input);
  stream ? ReadPair(*stream, *this) : ReadPair(input, *this);
}

void KeyValue::WriteTo(IWriteStream& output) const { WriteAny(output, *this); }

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

void Log::WriteTo(IWriteStream& output) const { WriteAny(output, *this); }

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

void LogGroup::WriteTo(IWriteStream& output) const { WriteAny(output, *this); }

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

void LogGroupList::WriteTo(IWriteStream& output) const { WriteAny(output, *this); }

int LogGroupList::CalculateSize() const { return Size(logGroupList); }

}  // namespace korvane::Cls
