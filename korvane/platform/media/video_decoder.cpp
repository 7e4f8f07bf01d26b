#include "korvane/platform/media/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <array>

#include "korvane/platform/core/errors.h"

namespace korvane::platform {
namespace {

/// Only containers that hold their pictures themselves: a playlist could name other files or hosts.
constexpr auto kContainers = "mov,mp4,matroska,webm";
constexpr int kReadBufferSize = 16 * 1024;

template <class T, void (*Free)(T**)>
struct Freer {
  void operator()(T* pointer) const { Free(&pointer); }
};

template <class T, void (*Free)(T**)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

void FreeInput(AVIOContext** input) {
  av_freep(&(*input)->buffer);
  avio_context_free(input);
}

void FreeScaler(SwsContext** scaler) { sws_freeContext(*scaler); }

int Check(int result) {
  if (result >= 0) return result;
  std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
  av_strerror(result, text.data(), text.size());
  throw FormatException(text.data());
}

/// The file as the library's input.
struct Cursor {
  static int Read(void* opaque, std::uint8_t* buffer, int size) {
    auto& [file, position] = *static_cast<Cursor*>(opaque);
    const int count = static_cast<int>(std::min<std::size_t>(size, file.size() - position));
    std::copy_n(file.begin() + position, count, buffer);
    position += count;
    return count > 0 ? count : AVERROR_EOF;
  }

  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
    auto& [file, position] = *static_cast<Cursor*>(opaque);
    if (whence == AVSEEK_SIZE) return std::ssize(file);
    if ((whence & ~AVSEEK_FORCE) != SEEK_SET || offset < 0 || offset > std::ssize(file))
      return AVERROR(EINVAL);
    return position = offset;
  }

  ByteSpan file;
  std::int64_t position = 0;
};

}  // namespace

struct VideoDecoder::State {
  /// Decodes the picture after the current one.
  void ReadAhead() {
    int result = 0;
    while ((result = avcodec_receive_frame(codec.get(), next.get())) == AVERROR(EAGAIN)) Feed();
    hasNext = result != AVERROR_EOF;
    if (hasNext) Check(result);
  }

  void Feed() {
    av_packet_unref(packet.get());
    const int result = av_read_frame(container.get(), packet.get());
    if (result == AVERROR_EOF) {
      Check(avcodec_send_packet(codec.get(), nullptr));
    } else if (Check(result); packet->stream_index == stream->index) {
      Check(avcodec_send_packet(codec.get(), packet.get()));
    }
  }

  double TimeOfNext() const {
    const double start = stream->start_time == AV_NOPTS_VALUE ? 0 : static_cast<double>(stream->start_time);
    return (static_cast<double>(next->best_effort_timestamp) - start) * av_q2d(stream->time_base);
  }

  Cursor cursor;
  Owned<AVIOContext, FreeInput> input;
  Owned<AVFormatContext, avformat_close_input> container;
  Owned<AVCodecContext, avcodec_free_context> codec;
  Owned<AVPacket, av_packet_free> packet{av_packet_alloc()};
  Owned<AVFrame, av_frame_free> current{av_frame_alloc()};
  Owned<AVFrame, av_frame_free> next{av_frame_alloc()};
  Owned<SwsContext, FreeScaler> scaler;
  const AVStream* stream = nullptr;
  bool hasNext = false;
};

VideoDecoder::VideoDecoder(ByteSpan file) : m_State(std::make_unique<State>()) {
  av_log_set_level(AV_LOG_QUIET);
  State& state = *m_State;
  state.cursor.file = file;
  state.input.reset(avio_alloc_context(static_cast<std::uint8_t*>(av_malloc(kReadBufferSize)),
                                       kReadBufferSize, 0, &state.cursor, Cursor::Read, nullptr,
                                       Cursor::Seek));

  AVFormatContext* container = avformat_alloc_context();
  container->pb = state.input.get();
  container->format_whitelist = av_strdup(kContainers);
  Check(avformat_open_input(&container, nullptr, nullptr, nullptr));  // Frees it when it fails.
  state.container.reset(container);
  Check(avformat_find_stream_info(container, nullptr));

  const AVCodec* codec = nullptr;
  state.stream =
      container->streams[Check(av_find_best_stream(container, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0))];
  state.codec.reset(avcodec_alloc_context3(codec));
  Check(avcodec_parameters_to_context(state.codec.get(), state.stream->codecpar));
  Check(avcodec_open2(state.codec.get(), codec, nullptr));

  state.ReadAhead();
  if (!state.hasNext) throw FormatException("The video has no pictures");
}

VideoDecoder::~VideoDecoder() = default;

double VideoDecoder::length() const {
  return std::max(static_cast<double>(m_State->container->duration) / AV_TIME_BASE, 0.0);
}

bool VideoDecoder::AdvanceTo(double time) {
  bool hasMoved = false;
  for (; m_State->hasNext && m_State->TimeOfNext() <= time; hasMoved = true) {
    m_State->current.swap(m_State->next);
    m_State->ReadAhead();
  }
  return hasMoved;
}

bool VideoDecoder::isAtEnd() const { return !m_State->hasNext; }

Bytes VideoDecoder::Picture(int width, int height) {
  const AVFrame& frame = *m_State->current;
  auto& scaler = m_State->scaler;
  scaler.reset(sws_getCachedContext(scaler.release(), frame.width, frame.height, AVPixelFormat(frame.format),
                                    width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!scaler) throw FormatException("The video's pictures cannot be converted");

  // The converter writes whole vectors, so it gets a frame with the padding that it expects.
  const Owned<AVFrame, av_frame_free> converted(av_frame_alloc());
  converted->width = width;
  converted->height = height;
  converted->format = AV_PIX_FMT_RGBA;
  Check(sws_scale_frame(scaler.get(), converted.get(), &frame));

  Bytes pixels(std::size_t{4} * width * height);
  av_image_copy_plane(pixels.data(), 4 * width, converted->data[0], converted->linesize[0], 4 * width,
                      height);
  return pixels;
}

}  // namespace korvane::platform
