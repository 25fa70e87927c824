#include "backends/sound-ffmpeg/ffmpeg_sound_decoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace cab {

namespace {

constexpr int IoBufferSize = 32 * 1024;
// What a file's format is told from when its first bytes do not name it.
constexpr std::size_t ProbeBytes = 1 << 20;
// A RIFF file may miss a pad byte or a little more of what its header counts;
// beyond this it was cut short.
constexpr std::int64_t RiffSlackBytes = 64;
// A container that tells its length in samples (FLAC, MP4, WAVE) must deliver
// at least this share of it (in percent): codec delay and edit lists trim a little.
constexpr std::int64_t ToldLengthPercent = 95;

std::string reasonOf(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(error, text, sizeof text);
  return text;
}

std::string tooLong() { return std::to_string(SoundDecoder::LongestSeconds / 60) + "分を超える音声は読み込めません"; }
const char* cutShort() { return "ファイルが途中で切れています"; }

// The bytes libavformat reads, with their read position.
struct MemoryInput {
  std::string_view bytes;
  std::size_t at = 0;

  static int read(void* opaque, std::uint8_t* buffer, int size) {
    auto& in = *static_cast<MemoryInput*>(opaque);
    const std::size_t left = in.at < in.bytes.size() ? in.bytes.size() - in.at : 0;
    const std::size_t n = std::min(left, std::size_t(std::max(size, 0)));
    if (n == 0) return AVERROR_EOF;
    std::memcpy(buffer, in.bytes.data() + in.at, n);
    in.at += n;
    return int(n);
  }

  static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
    auto& in = *static_cast<MemoryInput*>(opaque);
    const auto size = std::int64_t(in.bytes.size());
    if (whence & AVSEEK_SIZE) return size;
    std::int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE) {
      case SEEK_SET:
        break;
      case SEEK_CUR:
        base = std::int64_t(in.at);
        break;
      case SEEK_END:
        base = size;
        break;
      default:
        return AVERROR(EINVAL);
    }
    // As in a file, a place past the end may be sought; reading there finds the end.
    if (offset < -base || offset > std::numeric_limits<std::int64_t>::max() - base) return AVERROR(EINVAL);
    in.at = std::size_t(base + offset);
    return base + offset;
  }
};

bool isWave(std::string_view bytes) {
  return bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0;
}

// A WAVE file holding less than its RIFF header counts.
bool riffCutShort(std::string_view bytes) {
  if (!isWave(bytes)) return false;
  std::uint32_t told = 0;
  for (int i = 3; i >= 0; --i) told = (told << 8) | static_cast<unsigned char>(bytes[std::size_t(4 + i)]);
  if (told == 0 || told == 0xFFFFFFFFu) return false;  // left unset by a streaming writer
  return std::int64_t(told) + 8 - std::int64_t(bytes.size()) > RiffSlackBytes;
}

// The container of the bytes: the usual sound files told by their first
// bytes (which spares trying them against every format FFmpeg knows), others
// by FFmpeg's probe. None when no format claims them with some certainty
// (random bytes may look a little like MP3).
const AVInputFormat* containerOf(std::string_view bytes) {
  if (isWave(bytes)) return av_find_input_format("wav");
  if (bytes.starts_with("fLaC")) return av_find_input_format("flac");
  if (bytes.starts_with("OggS")) return av_find_input_format("ogg");
  const std::size_t probed = std::min<std::size_t>(bytes.size(), ProbeBytes);
  std::vector<unsigned char> buffer(probed + AVPROBE_PADDING_SIZE, 0);
  if (probed > 0) std::memcpy(buffer.data(), bytes.data(), probed);  // an empty view may have no data
  AVProbeData probe{};
  probe.filename = "";
  probe.buf = buffer.data();
  probe.buf_size = int(probed);
  int score = 0;
  const AVInputFormat* format = av_probe_input_format3(&probe, 1, &score);
  return score > AVPROBE_SCORE_RETRY ? format : nullptr;
}

// The layout to convert from: a file's unnamed channels are taken in the
// usual order; one or two channels always as mono or stereo, so that they
// pass through unmixed.
AVChannelLayout sourceLayout(const AVChannelLayout& told) {
  AVChannelLayout layout{};
  if (told.nb_channels <= 2 || told.order == AV_CHANNEL_ORDER_UNSPEC)
    av_channel_layout_default(&layout, told.nb_channels);
  else
    av_channel_layout_copy(&layout, &told);
  return layout;
}

// One decoding: the FFmpeg objects it owns and the wave it fills.
class Decoding {
 public:
  explicit Decoding(std::string_view bytes) : input_{bytes} {}
  Decoding(const Decoding&) = delete;
  Decoding& operator=(const Decoding&) = delete;

  ~Decoding() {
    swr_free(&resampler_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    if (io_) av_freep(&io_->buffer);
    avio_context_free(&io_);
  }

  SoundDecoder::Result run() {
    if (riffCutShort(input_.bytes)) return SoundDecoder::Error{cutShort()};
    if (const std::string failed = open(); !failed.empty()) return SoundDecoder::Error{failed};
    if (const std::string failed = decodeAll(); !failed.empty()) return SoundDecoder::Error{failed};
    if (wave_.sampleRate <= 0) {
      wave_.sampleRate = codec_->sample_rate;
      wave_.channelCount = std::min(codec_->ch_layout.nb_channels, 2);
    }
    if (wave_.sampleRate <= 0) return SoundDecoder::Error{"サンプリング周波数がありません"};
    if (wave_.channelCount <= 0) return SoundDecoder::Error{"チャンネル数がありません"};
    if (toldFrames_ > 0 && std::int64_t(wave_.frameCount()) * 100 < toldFrames_ * ToldLengthPercent)
      return SoundDecoder::Error{cutShort()};
    return std::move(wave_);
  }

 private:
  std::string open() {
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(IoBufferSize));
    if (!buffer) return reasonOf(AVERROR(ENOMEM));
    io_ = avio_alloc_context(buffer, IoBufferSize, 0, &input_, &MemoryInput::read, nullptr, &MemoryInput::seek);
    if (!io_) {
      av_free(buffer);
      return reasonOf(AVERROR(ENOMEM));
    }
    format_ = avformat_alloc_context();
    if (!format_) return reasonOf(AVERROR(ENOMEM));
    format_->pb = io_;
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    // The container names the codec: its packets are not probed again for
    // another (which would scan every packet of a WAVE with every demuxer).
    format_->max_probe_packets = 0;
    const AVInputFormat* container = containerOf(input_.bytes);
    if (!container) return reasonOf(AVERROR_INVALIDDATA);
    if (const int e = avformat_open_input(&format_, nullptr, container, nullptr); e < 0) return reasonOf(e);
    // The first sound stream; its rate and channels may be known only once
    // its first packet is decoded (FLAC, MP3), so they are not asked for here.
    for (unsigned i = 0; i < format_->nb_streams && stream_ < 0; ++i)
      if (format_->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) stream_ = int(i);
    if (stream_ < 0) return reasonOf(AVERROR_STREAM_NOT_FOUND);
    const AVStream* stream = format_->streams[stream_];
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder) return reasonOf(AVERROR_DECODER_NOT_FOUND);
    if (stream->codecpar->sample_rate < 0 || stream->codecpar->ch_layout.nb_channels < 0)
      return reasonOf(AVERROR_INVALIDDATA);
    if (stream->duration > 0 && stream->time_base.num > 0 && stream->time_base.den > 0) {
      if (av_compare_ts(stream->duration, stream->time_base, SoundDecoder::LongestSeconds, {1, 1}) > 0)
        return tooLong();
      if (stream->codecpar->sample_rate > 0)
        toldFrames_ = av_rescale_q(stream->duration, stream->time_base, {1, stream->codecpar->sample_rate});
    }
    codec_ = avcodec_alloc_context3(decoder);
    if (!codec_) return reasonOf(AVERROR(ENOMEM));
    if (const int e = avcodec_parameters_to_context(codec_, stream->codecpar); e < 0) return reasonOf(e);
    codec_->thread_count = 1;
    if (const int e = avcodec_open2(codec_, decoder, nullptr); e < 0) {
      // A header with no rate or no channels leaves PCM nothing to decode by.
      if (stream->codecpar->sample_rate == 0) return "サンプリング周波数がありません";
      if (stream->codecpar->ch_layout.nb_channels == 0) return "チャンネル数がありません";
      return reasonOf(e);
    }
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    if (!packet_ || !frame_) return reasonOf(AVERROR(ENOMEM));
    return {};
  }

  std::string decodeAll() {
    while (true) {
      const int read = av_read_frame(format_, packet_);
      if (read == AVERROR_EOF) break;
      if (read < 0) return reasonOf(read);
      if (packet_->stream_index == stream_) {
        const int sent = avcodec_send_packet(codec_, packet_);
        av_packet_unref(packet_);
        if (sent < 0) return reasonOf(sent);
        if (const std::string failed = receiveFrames(); !failed.empty()) return failed;
      } else {
        av_packet_unref(packet_);
      }
    }
    if (const int e = avcodec_send_packet(codec_, nullptr); e < 0) return reasonOf(e);
    return receiveFrames();
  }

  std::string receiveFrames() {
    while (true) {
      const int e = avcodec_receive_frame(codec_, frame_);
      if (e == AVERROR(EAGAIN) || e == AVERROR_EOF) return {};
      if (e < 0) return reasonOf(e);
      const std::string failed = append(*frame_);
      av_frame_unref(frame_);
      if (!failed.empty()) return failed;
    }
  }

  // The first frame sets the wave's rate and channels and the conversion;
  // every later frame must keep them.
  std::string append(const AVFrame& frame) {
    if (frame.sample_rate <= 0) return "サンプリング周波数がありません";
    if (frame.ch_layout.nb_channels <= 0) return "チャンネル数がありません";
    if (!resampler_) {
      if (const std::string failed = startConversion(frame); !failed.empty()) return failed;
    } else if (frame.sample_rate != wave_.sampleRate || frame.format != sourceFormat_ ||
               frame.ch_layout.nb_channels != sourceChannels_) {
      return "途中で音声の形式が変わります";
    }
    const std::size_t done = wave_.frameCount();
    if (done + std::size_t(frame.nb_samples) >
        std::size_t(SoundDecoder::LongestSeconds) * std::size_t(wave_.sampleRate))
      return tooLong();
    wave_.samples.resize((done + std::size_t(frame.nb_samples)) * std::size_t(wave_.channelCount));
    auto* out = reinterpret_cast<std::uint8_t*>(wave_.samples.data() + done * std::size_t(wave_.channelCount));
    const int converted = swr_convert(resampler_, &out, frame.nb_samples,
                                      const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples);
    if (converted < 0) return reasonOf(converted);
    wave_.samples.resize((done + std::size_t(converted)) * std::size_t(wave_.channelCount));
    return {};
  }

  std::string startConversion(const AVFrame& frame) {
    wave_.sampleRate = frame.sample_rate;
    wave_.channelCount = std::min(frame.ch_layout.nb_channels, 2);
    sourceFormat_ = frame.format;
    sourceChannels_ = frame.ch_layout.nb_channels;
    AVChannelLayout from = sourceLayout(frame.ch_layout);
    AVChannelLayout to{};
    av_channel_layout_default(&to, wave_.channelCount);
    int e = swr_alloc_set_opts2(&resampler_, &to, AV_SAMPLE_FMT_FLT, frame.sample_rate, &from,
                                AVSampleFormat(frame.format), frame.sample_rate, 0, nullptr);
    av_channel_layout_uninit(&from);
    if (e < 0) return reasonOf(e);
    // Mixed-down channels must not add up past full scale.
    av_opt_set_double(resampler_, "rematrix_maxval", 1.0, 0);
    if ((e = swr_init(resampler_)) < 0) return reasonOf(e);
    return {};
  }

  MemoryInput input_;
  AVIOContext* io_ = nullptr;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  SwrContext* resampler_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
  int stream_ = -1;
  int sourceFormat_ = -1;
  int sourceChannels_ = 0;
  std::int64_t toldFrames_ = 0;
  Wave wave_;
};

}  // namespace

SoundDecoder::Result FfmpegSoundDecoder::decode(std::string_view bytes) const {
  Decoding decoding(bytes);
  return decoding.run();
}

}  // namespace cab
