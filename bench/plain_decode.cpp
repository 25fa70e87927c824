/*
 * Measures a baseline decode. It opens a file with libavformat, decodes its best video stream in
 * file order on one thread with libavcodec, converts each picture to packed BGRA with libswscale,
 * and returns thread CPU microseconds per picture. The clock covers the packet loop and the flush.
 * The frees after it are not timed. plainFormat maps the full-range YUV formats to their plain
 * names before each scaler lookup.
 */
#include "bench/plain_decode.h"

#include "bench/cpu_time.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <vector>

namespace cab::bench {

namespace {

// The full-range YUV formats swscale wants as their plain names.
AVPixelFormat plainFormat(AVPixelFormat f) {
  // For example, YUVJ420P becomes YUV420P. Every other format passes through unchanged.
  switch (f) {
    case AV_PIX_FMT_YUVJ420P:
      return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P:
      return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P:
      return AV_PIX_FMT_YUV444P;
    default:
      return f;
  }
}

}  // namespace

double plainForwardUsPerFrame(const std::string& path, int frames) {
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return -1;
  // The result is not checked, so a failure here still leads on to the best-stream search below.
  avformat_find_stream_info(format, nullptr);
  const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (stream < 0) {
    avformat_close_input(&format);
    return -1;
  }
  const AVCodec* decoder = avcodec_find_decoder(format->streams[stream]->codecpar->codec_id);
  AVCodecContext* codec = avcodec_alloc_context3(decoder);
  avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
  // One thread, because threadCpuUs counts only the calling thread, and time spent on decoder
  // worker threads would go unmeasured.
  codec->thread_count = 1;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  SwsContext* scaler = nullptr;
  std::vector<std::uint32_t> pixels;
  int done = 0;
  const double start = threadCpuUs();
  // sws_getCachedContext reuses the scaler while size and formats stay the same. The output is one
  // packed plane of width * 4 bytes per row, e.g. 2560 bytes for 640 pixels.
  const auto convert = [&] {
    scaler = sws_getCachedContext(scaler, frame->width, frame->height,
                                  plainFormat(static_cast<AVPixelFormat>(frame->format)), frame->width, frame->height,
                                  AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    pixels.resize(static_cast<std::size_t>(frame->width) * frame->height);
    std::uint8_t* planes[4] = {reinterpret_cast<std::uint8_t*>(pixels.data()), nullptr, nullptr, nullptr};
    int strides[4] = {frame->width * 4, 0, 0, 0};
    sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    ++done;
  };
  // If there is no decoder or it fails to open, done stays 0 and the function returns -1 after the
  // same cleanup.
  if (decoder && avcodec_open2(codec, decoder, nullptr) == 0) {
    while (done < frames && av_read_frame(format, packet) >= 0) {
      if (packet->stream_index == stream && avcodec_send_packet(codec, packet) == 0)
        while (done < frames && avcodec_receive_frame(codec, frame) == 0) convert();
      av_packet_unref(packet);
    }
    // A null packet puts the decoder into draining, so pictures it still holds are received too,
    // up to `frames`.
    avcodec_send_packet(codec, nullptr);
    while (done < frames && avcodec_receive_frame(codec, frame) == 0) convert();
  }
  const double us = threadCpuUs() - start;
  sws_freeContext(scaler);
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&codec);
  avformat_close_input(&format);
  // For example, 30000 us over 300 pictures gives 100. A file that yields no picture gives -1.
  return done > 0 ? us / done : -1;
}

}  // namespace cab::bench
