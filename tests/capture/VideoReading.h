/*
 * Decodes a media file from start to end in one call, one function for the pictures and one for
 * the sound. Both take the same path: open the container, pick the best stream of the wanted kind,
 * set up a decoder from its parameters, feed it that stream's packets while collecting frames,
 * then flush it and free everything. Pictures go to a caller's visitor as they are decoded,
 * whereas sound samples gather in the returned value. The two functions share no state, and each
 * call opens the file anew.
 */
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// Reads a video the capture tool wrote with the same libraries a player
// uses: what its stream declares, and every picture as 8-bit RGB.
namespace orvanth::capture::reading {

struct VideoStream {
    // The name of the decoder libavcodec chose for the stream's codec id.
    std::string codec;
    int width = 0;
    int height = 0;
    AVRational frameRate{0, 1};  // as the container declares it
    AVRational timeBase{0, 1};
    // FFmpeg uses 0/1 for an aspect that is not known.
    AVRational sampleAspect{0, 1};
    // Times timeBase this gives seconds: 500 in a time base of 1/1000 is 0.5 s.
    std::vector<std::int64_t> timestamps;  // each picture's, in the time base
};

// One decoded picture: width x height RGB triples, rows `stride` bytes apart.
using PictureVisitor =
    std::function<void(int index, const std::uint8_t* rgb, int stride, int width, int height)>;

// Throws when the file does not open or holds no video stream. Without a visitor the pictures are
// still decoded, for their timestamps, but not converted to RGB. The index a visitor gets is also
// the picture's place in `timestamps`.
inline VideoStream readVideo(const std::string& path, const PictureVisitor& visit = {}) {
    VideoStream result;
    AVFormatContext* container = nullptr;
    if (avformat_open_input(&container, path.c_str(), nullptr, nullptr) < 0) {
        throw std::runtime_error("cannot open " + path);
    }
    avformat_find_stream_info(container, nullptr);
    const int index = av_find_best_stream(container, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) {
        avformat_close_input(&container);
        throw std::runtime_error("no video stream in " + path);
    }
    const AVStream* stream = container->streams[index];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, stream->codecpar);
    avcodec_open2(decoder, codec, nullptr);
    // Copied into the result now, because the stream belongs to the container and goes when that
    // is closed.
    result.codec = codec->name;
    result.width = stream->codecpar->width;
    result.height = stream->codecpar->height;
    result.frameRate = stream->avg_frame_rate;
    result.timeBase = stream->time_base;
    result.sampleAspect = stream->codecpar->sample_aspect_ratio;

    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* toRgb = nullptr;
    std::vector<std::uint8_t> rgb;
    int pictures = 0;
    // Takes every frame the decoder has ready. One packet may yield none or several, since a codec
    // can hold pictures back to reorder them, so the loop runs until the call returns a negative
    // value, either for more input wanted or for the end.
    const auto receive = [&]() {
        while (avcodec_receive_frame(decoder, frame) >= 0) {
            result.timestamps.push_back(frame->best_effort_timestamp);
            if (visit) {
                const auto format = static_cast<AVPixelFormat>(frame->format);
                // Reuses the converter while size and format stay the same and replaces it when
                // they change. Source and target sizes are equal, so nothing is scaled; SWS_POINT
                // repeats chroma samples instead of blending neighbours.
                toRgb = sws_getCachedContext(toRgb, frame->width, frame->height, format,
                                             frame->width, frame->height, AV_PIX_FMT_RGB24,
                                             SWS_POINT | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr,
                                             nullptr, nullptr);
                // The colours as the stream declares them: BT.709 in studio
                // range for the 4:2:0 videos.
                if (frame->colorspace == AVCOL_SPC_BT709) {
                    // Without this swscale would use its default matrix, which is not BT.709, and
                    // the colours would shift. The 1 after the second table asks for full-range
                    // output, so studio black 16 becomes 0 and white 235 becomes 255. The last
                    // three values leave brightness, contrast and saturation neutral, 1 << 16
                    // being 1.0 in fixed point.
                    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
                    sws_setColorspaceDetails(toRgb, bt709, frame->color_range == AVCOL_RANGE_JPEG,
                                             bt709, 1, 0, 1 << 16, 1 << 16);
                }
                // Rows are packed without padding: 320 pixels take 960 bytes.
                const int stride = frame->width * 3;
                rgb.resize(static_cast<std::size_t>(stride) * frame->height);
                std::uint8_t* planes[4] = {rgb.data(), nullptr, nullptr, nullptr};
                int strides[4] = {stride, 0, 0, 0};
                sws_scale(toRgb, frame->data, frame->linesize, 0, frame->height, planes, strides);
                // The buffer is reused for the next picture, so a visitor that wants to keep the
                // pixels must copy them before it returns.
                visit(pictures, rgb.data(), stride, frame->width, frame->height);
            }
            ++pictures;
            av_frame_unref(frame);
        }
    };
    while (av_read_frame(container, packet) >= 0) {
        // Packets of other streams, such as sound, are skipped but still have to be unreferenced
        // below.
        if (packet->stream_index == index) {
            avcodec_send_packet(decoder, packet);
            receive();
        }
        av_packet_unref(packet);
    }
    // A null packet tells the decoder that no more input comes, and the receive after it collects
    // the pictures still held back. Without this pair the last ones could be missing.
    avcodec_send_packet(decoder, nullptr);
    receive();
    sws_freeContext(toRgb);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&container);
    return result;
}

// A video's sound track, decoded: its codec and rate and every sample of
// its first channel, full scale at +-1; no codec when it has none.
struct SoundTrack {
    std::string codec;
    int samplesPerSecond = 0;
    std::vector<float> samples;
};

// Unlike readVideo, a file without the wanted stream is no error here: the result comes back with
// an empty codec, rate 0 and no samples. A file that does not open still throws.
inline SoundTrack readSound(const std::string& path) {
    SoundTrack result;
    AVFormatContext* container = nullptr;
    if (avformat_open_input(&container, path.c_str(), nullptr, nullptr) < 0) {
        throw std::runtime_error("cannot open " + path);
    }
    avformat_find_stream_info(container, nullptr);
    const int index = av_find_best_stream(container, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0) {
        avformat_close_input(&container);
        return result;
    }
    const AVStream* stream = container->streams[index];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, stream->codecpar);
    avcodec_open2(decoder, codec, nullptr);
    result.codec = codec->name;
    result.samplesPerSecond = stream->codecpar->sample_rate;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const auto receive = [&]() {
        while (avcodec_receive_frame(decoder, frame) >= 0) {
            for (int i = 0; i < frame->nb_samples; ++i) {
                float sample = 0;
                // Integer samples are divided by the size of their negative limit, so -32768
                // becomes -1.0 and 16384 becomes 0.5, while float samples pass unchanged. The
                // 32-bit case divides as double and narrows afterwards, so rounding to float
                // happens just once.
                switch (static_cast<AVSampleFormat>(frame->format)) {
                    case AV_SAMPLE_FMT_S16:
                    case AV_SAMPLE_FMT_S16P:
                        sample =
                            reinterpret_cast<const std::int16_t*>(frame->data[0])[i] / 32768.0F;
                        break;
                    case AV_SAMPLE_FMT_S32:
                    case AV_SAMPLE_FMT_S32P:
                        sample = static_cast<float>(
                            reinterpret_cast<const std::int32_t*>(frame->data[0])[i] /
                            2147483648.0);
                        break;
                    case AV_SAMPLE_FMT_FLT:
                    case AV_SAMPLE_FMT_FLTP:
                        sample = reinterpret_cast<const float*>(frame->data[0])[i];
                        break;
                    default:
                        throw std::runtime_error("a sample format not read here in " + path);
                }
                result.samples.push_back(sample);
            }
            av_frame_unref(frame);
        }
    };
    while (av_read_frame(container, packet) >= 0) {
        if (packet->stream_index == index) {
            avcodec_send_packet(decoder, packet);
            receive();
        }
        av_packet_unref(packet);
    }
    // Flushes the decoder as readVideo does, so that the end of the track is not cut off.
    avcodec_send_packet(decoder, nullptr);
    receive();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&container);
    return result;
}

}  // namespace orvanth::capture::reading
