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
  [[gnu::always_inline]] void Field(int number, const std::string& text) {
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

/// Reads from one kind of stream, as `Writer` writes to one.
template <class Stream>
struct Reader {
  static constexpr bool kIsDirect = std::same_as<Stream, MessageStream>;

  [[gnu::always_inline]] void Value(std::string& text) {
    if constexpr (kIsDirect) {
      input.ReadString(text);
    } else {
      text = input.ReadString();
    }
  }

  template <class T>
  void Value(std::vector<T>& messages) {
    T& message = messages.emplace_back();
    if constexpr (kIsDirect) {
      input.ReadEmbedded([&] { Fields(message); });
    } else {
      input.ReadMessage(message);
    }
  }

  [[gnu::always_inline]] void Field(std::uint32_t tag, KeyValue& pair) {
    if (tag == Tag(1)) return Value(pair.key);
    if (tag == Tag(2)) return Value(pair.value);
    input.SkipLastField(tag);
  }

  void Field(std::uint32_t tag, Log& log) {
    if (tag == Tag(2)) return Value(log.contents);
    if (tag != kTimeTag) return input.SkipLastField(tag);
    log.time = input.ReadInt64();
  }

  void Field(std::uint32_t tag, LogGroup& group) {
    if (tag == Tag(1)) return Value(group.logs);
    if (tag == Tag(2)) return Value(group.contextFlow);
    if (tag == Tag(3)) return Value(group.filename);
    if (tag == Tag(4)) return Value(group.source);
    if (tag == Tag(5)) return Value(group.logTags);
    input.SkipLastField(tag);
  }

  void Field(std::uint32_t tag, LogGroupList& list) {
    if (tag == Tag(1)) return Value(list.logGroupList);
    input.SkipLastField(tag);
  }

  void Fields(auto& message) {
    while (const std::uint32_t tag = input.ReadTag()) Field(tag, message);
  }

  Stream& input;
};

template <class T>
void ReadAny(IReadStream& input, T& message) {
  auto* stream = dynamic_cast<MessageStream*>(&input);
  stream ? Reader<MessageStream>{*stream}.Fields(message) : Reader<IReadStream>{input}.Fields(message);
}

}  // namespace

void KeyValue::MergeFrom(IReadStream& input) { ReadAny(input, *this); }

void KeyValue::WriteTo(IWriteStream& output) const { WriteAny(output, *this); }

int KeyValue::CalculateSize() const { return Size(key) + Size(value); }

void Log::MergeFrom(IReadStream& input) { ReadAny(input, *this); }

void Log::WriteTo(IWriteStream& output) const { WriteAny(output, *this); }

int Log::CalculateSize() const {
  return (time != 0 ? 1 + ComputeSize::ComputeInt64Size(time) : 0) + Size(contents);
}

void LogGroup::MergeFrom(IReadStream& input) { ReadAny(input, *this); }

void LogGroup::WriteTo(IWriteStream& output) const { WriteAny(output, *this); }

int LogGroup::CalculateSize() const {
  return Size(logs) + Size(contextFlow) + Size(filename) + Size(source) + Size(logTags);
}

void LogGroupList::MergeFrom(IReadStream& input) { ReadAny(input, *this); }

void LogGroupList::WriteTo(IWriteStream& output) const { WriteAny(output, *this); }

int LogGroupList::CalculateSize() const { return Size(logGroupList); }

}  // namespace korvane::Cls
