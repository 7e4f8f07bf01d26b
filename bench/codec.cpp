// A batch of logs, written and read by our codec and by protozero, from and into the same owned records.

#include <protozero/pbf_reader.hpp>
#include <protozero/pbf_writer.hpp>

#include "bench/harness.h"
#include "korvane/online/protobuf/protobuf_parser.h"
#include "korvane/online/services/cls_messages.h"

namespace korvane::bench {
namespace {

// Nothing here is random or read from a clock, so repeated calls give equal batches and their
// encoded bytes can be compared.
Cls::LogGroupList Batch() {
  Cls::LogGroupList batch;
  Cls::LogGroup& group = batch.logGroupList.emplace_back();
  for (int i = 0; i < 20; ++i) {
    Cls::Log& log = group.logs.emplace_back();
    // This needs 41 bits, so as a varint it takes six bytes at seven bits each.
    log.time = 1'700'000'000'000 + i;
    log.contents = {{"type", "Error"},
                    {"content", "The card " + std::to_string(i) + " is not in the player's hand."},
                    {"stackTrace", std::string(150, 's')},
                    {"uid", "10042"},
                    {"version", "1.4.2"}};
  }
  return batch;
}

// The result is a view of the main parser's encode stream, not a copy: the next encode into that
// stream overwrites it.
ByteSpan EncodeOurs(const Cls::LogGroupList& batch) {
  ProtoCodec::MessageStream& stream = ProtobufParser::main().GetEncodeStream();
  // The span below counts from position 0, so the write has to start there too.
  stream.setWritePos(0);
  batch.WriteTo(stream);
  return ByteSpan(stream.Buffer()).first(stream.WritePos());
}

// The result views the static buffer, and holds until the next call clears it.
ByteSpan EncodeReference(const Cls::LogGroupList& batch) {
  static std::string s_Buffer;
  s_Buffer.clear();
  protozero::pbf_writer list(s_Buffer);
  for (const Cls::LogGroup& group : batch.logGroupList) {
    // A nested writer fills in its message's length when it is destroyed. It is therefore scoped
    // to one pass of the loop, and its parent writes nothing until it is gone.
    protozero::pbf_writer groupWriter(list, 1);
    for (const Cls::Log& log : group.logs) {
      protozero::pbf_writer logWriter(groupWriter, 1);
      logWriter.add_int64(1, log.time);
      for (const Cls::Log::Content& content : log.contents) {
        protozero::pbf_writer contentWriter(logWriter, 2);
        contentWriter.add_string(1, content.key);
        contentWriter.add_string(2, content.value);
      }
    }
  }
  return AsBytes(s_Buffer);
}

Cls::LogGroupList DecodeOurs(ByteSpan bytes) {
  return ProtobufParser::main().Decode<Cls::LogGroupList>(bytes);
}

Cls::LogGroupList DecodeReference(ByteSpan bytes) {
  Cls::LogGroupList batch;
  for (protozero::pbf_reader list(AsText(bytes).data(), bytes.size()); list.next(1);) {
    Cls::LogGroup& group = batch.logGroupList.emplace_back();
    for (auto groupReader = list.get_message(); groupReader.next(1);) {
      Cls::Log& log = group.logs.emplace_back();
      for (auto logReader = groupReader.get_message(); logReader.next();) {
        // Tag 1 is the time and anything else is taken for a content pair, which fits the two
        // fields that `EncodeReference` writes into a log.
        if (logReader.tag() == 1) {
          log.time = logReader.get_int64();
          continue;
        }
        Cls::Log::Content& content = log.contents.emplace_back();
        for (auto reader = logReader.get_message(); reader.next();) {
          std::string& field = reader.tag() == 1 ? content.key : content.value;
          // This copies the text, so the record does not need `bytes` to stay alive.
          field = reader.get_string();
        }
      }
    }
  }
  return batch;
}

template <auto Encode>
void TimeEncoding(benchmark::State& state) {
  const Cls::LogGroupList batch = Batch();
  for (auto _ : state) benchmark::DoNotOptimize(Encode(batch));
  // The two spans lie in different buffers, so the second encode leaves the first one's bytes
  // alone.
  if (AsText(EncodeOurs(batch)) != AsText(EncodeReference(batch))) state.SkipWithError("The bytes differ.");
}

template <auto Decode>
void TimeDecoding(benchmark::State& state) {
  // This has to be a copy: the check below encodes again, into the same static buffer that the
  // span points to.
  const std::string bytes(AsText(EncodeReference(Batch())));
  for (auto _ : state) benchmark::DoNotOptimize(Decode(AsBytes(bytes)));
  if (AsText(EncodeReference(Decode(AsBytes(bytes)))) != bytes) state.SkipWithError("The records differ.");
}

}  // namespace
}  // namespace korvane::bench

int main(int argc, char** argv) {
  using namespace korvane::bench;
  return Run(argc, argv,
             {{"codec_encode", 1.0, TimeEncoding<EncodeOurs>, TimeEncoding<EncodeReference>},
              {"codec_decode", 1.25, TimeDecoding<DecodeOurs>, TimeDecoding<DecodeReference>}});
}
