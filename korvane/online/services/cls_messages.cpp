#include "korvane/online/services/cls_messages.h"

#include "korvane/online/protobuf/compute_size.h"
#include "korvane/online/protobuf/message_stream.h"

namespace korvane::Cls {
namespace {

using namespace ProtoCodec;

/// Each message's fields by number: the one list that writing, reading and sizing all follow.
template <class Message, class Visit>
void ForEachField(Message& message, Visit&& visit) {
  using T = std::remove_const_t<Message>;
  if constexpr (std::derived_from<T, KeyValue>) {
    visit(1, message.key);
    visit(2, message.value);
  } else if constexpr (std::same_as<T, Log>) {
    visit(1, message.time);
    visit(2, message.contents);
  } else if constexpr (std::same_as<T, LogGroup>) {
    visit(1, message.logs);
    visit(2, message.contextFlow);
    visit(3, message.filename);
    visit(4, message.source);
    visit(5, message.logTags);
  } else {
    static_assert(std::same_as<T, LogGroupList>);
    visit(1, message.logGroupList);
  }
}

// Every field number is below 16, so that each tag takes one byte.
constexpr std::uint8_t TagOf(int number, const std::int64_t&) { return number << 3; }
constexpr std::uint8_t TagOf(int number, const auto&) { return number << 3 | 2; }

/// Counts what `Writer` writes.
struct Sizer {
  void operator()(int, std::int64_t value) {
    if (value != 0) size += 1 + ComputeSize::ComputeInt64Size(value);
  }

  void operator()(int, const std::string& text) {
    if (!text.empty()) size += 1 + ComputeSize::ComputeStringSize(text);
  }

  template <class T>
  void operator()(int, const std::vector<T>& messages) {
    for (const T& message : messages) {
      const int length = message.CalculateSize();
      size += 1 + ComputeSize::ComputeLengthSize(length) + length;
    }
  }

  int size = 0;
};

int SizeOf(const auto& message) {
  Sizer sizer;
  ForEachField(message, sizer);
  return sizer.size;
}

/// Writes to one kind of stream, whose calls need not be virtual.
template <class Stream>
struct Writer {
  void operator()(int number, std::int64_t value) {
    if (value == 0) return;
    output.WriteRawTag(TagOf(number, value));
    output.WriteInt64(value);
  }

  [[gnu::always_inline]] void operator()(int number, const std::string& text) {
    if (text.empty()) return;
    output.WriteRawTag(TagOf(number, text));
    output.WriteString(text);
  }

  template <class T>
  void operator()(int number, const std::vector<T>& messages) {
    for (const T& message : messages) {
      output.WriteRawTag(TagOf(number, messages));
      output.WriteInt64(message.CalculateSize());
      Fields(message);
    }
  }

  void Fields(const auto& message) { ForEachField(message, *this); }

  Stream& output;
};

template <class T>
void WriteAny(IWriteStream& output, const T& message) {
  auto* stream = dynamic_cast<MessageStream*>(&output);
  stream ? Writer<MessageStream>{*stream}.Fields(message) : Writer<IWriteStream>{output}.Fields(message);
}

/// Reads from one kind of stream, as `Writer` writes to one. The stream is an argument of each step rather
/// than a member: a member would be read again after every byte that a text writes, since a byte may alias
/// anything.
template <class Stream>
struct Reader {
  static constexpr bool kIsDirect = std::same_as<Stream, MessageStream>;

  static void Value(Stream& input, std::int64_t& value) { value = input.ReadInt64(); }

  [[gnu::always_inline]] static void Value(Stream& input, std::string& text) {
    if constexpr (kIsDirect) {
      input.ReadString(text);
    } else {
      text = input.ReadString();
    }
  }

  template <class T>
  static void Value(Stream& input, std::vector<T>& messages) {
    T& message = messages.emplace_back();
    if constexpr (kIsDirect) {
      input.ReadEmbedded([&] { Fields(input, message); });
    } else {
      input.ReadMessage(message);
    }
  }

  static void Fields(Stream& input, auto& message) {
    while (const std::uint32_t tag = input.ReadTag()) {
      bool isKnown = false;
      ForEachField(message, [&](int number, auto& member) __attribute__((always_inline)) {
        if (isKnown || tag != TagOf(number, member)) return;
        isKnown = true;
        Value(input, member);
      });
      if (!isKnown) input.SkipLastField(tag);
    }
  }
};

template <class T>
void ReadAny(IReadStream& input, T& message) {
  auto* stream = dynamic_cast<MessageStream*>(&input);
  stream ? Reader<MessageStream>::Fields(*stream, message) : Reader<IReadStream>::Fields(input, message);
}

}  // namespace

void KeyValue::MergeFrom(IReadStream& input) { ReadAny(input, *this); }

void KeyValue::WriteTo(IWriteStream& output) const { WriteAny(output, *this); }

int KeyValue::CalculateSize() const { return SizeOf(*this); }

void Log::MergeFrom(IReadStream& input) { ReadAny(input, *this); }

void Log::WriteTo(IWriteStream& output) const { WriteAny(output, *this); }

int Log::CalculateSize() const { return SizeOf(*this); }

void LogGroup::MergeFrom(IReadStream& input) { ReadAny(input, *this); }

void LogGroup::WriteTo(IWriteStream& output) const { WriteAny(output, *this); }

int LogGroup::CalculateSize() const { return SizeOf(*this); }

void LogGroupList::MergeFrom(IReadStream& input) { ReadAny(input, *this); }

void LogGroupList::WriteTo(IWriteStream& output) const { WriteAny(output, *this); }

int LogGroupList::CalculateSize() const { return SizeOf(*this); }

}  // namespace korvane::Cls
