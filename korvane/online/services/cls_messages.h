#pragma once

#include "korvane/online/protobuf/message.h"

/// The body of an upload to the cloud log service. Empty texts and a time of 0 are not written.
namespace korvane::Cls {

struct KeyValue : ProtoCodec::IMessage {
  KeyValue() = default;
  KeyValue(std::string key, std::string value) : key(std::move(key)), value(std::move(value)) {}

  void MergeFrom(ProtoCodec::IReadStream& input) final;
  void WriteTo(ProtoCodec::IWriteStream& output) const final;
  int CalculateSize() const final;

  std::string key;
  std::string value;
};

struct LogTag final : KeyValue {
  using KeyValue::KeyValue;
};

struct Log final : ProtoCodec::IMessage {
  struct Content final : KeyValue {
    using KeyValue::KeyValue;
  };

  void MergeFrom(ProtoCodec::IReadStream& input) override;
  void WriteTo(ProtoCodec::IWriteStream& output) const override;
  int CalculateSize() const override;

  /// Unix milliseconds.
  std::int64_t time = 0;
  std::vector<Content> contents;
};

struct LogGroup final : ProtoCodec::IMessage {
  void MergeFrom(ProtoCodec::IReadStream& input) override;
  void WriteTo(ProtoCodec::IWriteStream& output) const override;
  int CalculateSize() const override;

  std::vector<Log> logs;
  std::string contextFlow;
  std::string filename;
  std::string source;
  std::vector<LogTag> logTags;
};

struct LogGroupList final : ProtoCodec::IMessage {
  void MergeFrom(ProtoCodec::IReadStream& input) override;
  void WriteTo(ProtoCodec::IWriteStream& output) const override;
  int CalculateSize() const override;

  std::vector<LogGroup> logGroupList;
};

}  // namespace korvane::Cls
