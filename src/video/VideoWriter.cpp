/*
 * Encodes palette pictures, and mono sound where asked, into a container written to the owner's
 * VideoFile. VideoWriter hands its calls to one Encoder, whose constructor opens the container,
 * the picture encoder and the sound encoder and writes the header last, since that needs the
 * streams described. Pictures and samples go through their encoders and come out as packets, which
 * the muxer orders by time and writes through a FileChannel. finish() drains the encoders, writes
 * the trailer and commits the file, so it must be the last call. An error code from the libraries
 * goes through check() to the owner's fail calls, which throw.
 */
#include "video/VideoWriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <list>
#include <optional>
#include <vector>

#include "images/PictureShape.h"
#include "pc/DisplayClock.h"
#include "video/Vp9Encoder.h"
#include "video/YuvBlocks.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

namespace orvanth::video {

bool videosBuilt() { return true; }

namespace {

#if LIBAVFORMAT_VERSION_MAJOR >= 61
using WrittenBytes = const std::uint8_t*;
#else
using WrittenBytes = std::uint8_t*;
#endif

// 64 KiB, so that the muxer's many small writes reach the file in few system calls.
constexpr int IO_BUFFER_BYTES = 1 << 16;
// The speaker's track: plenty for a square wave and silence, and the frame
// of an encoder that takes any.
constexpr std::int64_t SOUND_BITS_PER_SECOND = 64'000;
constexpr int SOUND_FRAME_SAMPLES = 1024;
// Brings a 16-bit sample into the -1 to 1 of floating-point sound: -32768 gives -1, 16384 gives
// 0.5.
constexpr float FULL_SCALE = 32768.0F;

// One view of the output file, at its own position: the muxer writes through
// one and, to move the index to the front, reads through another.
struct FileChannel {
    // Borrowed from the VideoFile and never closed here.
    int descriptor = -1;
    // pread() and pwrite() take this offset and leave the descriptor's own alone, so that several
    // channels can share one descriptor without moving each other.
    std::int64_t position = 0;
    // Stays 0 until a call fails. check() looks here first, to report the system's error before
    // the library's.
    int error = 0;  // the errno of the first failed call

    // Called by FFmpeg with the channel as `opaque`. It may return fewer bytes than asked for,
    // which the library takes as normal.
    static int read(void* opaque, std::uint8_t* bytes, int size) {
        auto& channel = *static_cast<FileChannel*>(opaque);
        const ssize_t got =
            ::pread(channel.descriptor, bytes, static_cast<std::size_t>(size), channel.position);
        if (got < 0) {
            channel.error = errno;
            return AVERROR(errno);
        }
        // pread() marks the end of the file with 0, but FFmpeg wants its own code for it.
        if (got == 0) {
            return AVERROR_EOF;
        }
        channel.position += got;
        return static_cast<int>(got);
    }

    // Returns `size` or an error, never a part: FFmpeg does not come back for the rest of a short
    // write.
    static int write(void* opaque, WrittenBytes bytes, int size) {
        auto& channel = *static_cast<FileChannel*>(opaque);
        int done = 0;
        // pwrite() may take less than it is given: of 65536 bytes it might take 40000, and the
        // next turn writes 25536 from there.
        while (done < size) {
            const ssize_t put = ::pwrite(channel.descriptor, bytes + done,
                                         static_cast<std::size_t>(size - done), channel.position);
            // A signal came before anything was written, so the same bytes are tried again.
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put <= 0) {
                // A return of 0 sets no errno. A full disk is named instead, since 0 in `error`
                // would mean that nothing failed.
                channel.error = put < 0 ? errno : ENOSPC;
                return AVERROR(channel.error);
            }
            done += static_cast<int>(put);
            channel.position += put;
        }
        return size;
    }

    // Moves only the channel's position; the file itself is asked just for its size. A negative
    // return is an error.
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
        auto& channel = *static_cast<FileChannel*>(opaque);
        struct stat info {};
        const auto size = [&]() -> std::int64_t {
            if (::fstat(channel.descriptor, &info) != 0) {
                channel.error = errno;
                return AVERROR(errno);
            }
            return info.st_size;
        };
        // FFmpeg may add AVSEEK_FORCE to any of these as a flag, and it must be off before the
        // cases can match.
        switch (whence & ~AVSEEK_FORCE) {
            // A question and not a move: the size is returned and the position stays.
            case AVSEEK_SIZE:
                return size();
            case SEEK_SET:
                channel.position = offset;
                return channel.position;
            case SEEK_CUR:
                channel.position += offset;
                return channel.position;
            case SEEK_END: {
                const std::int64_t end = size();
                // A failed size is an error code, and adding the offset to it would make a false
                // position.
                if (end < 0) {
                    return end;
                }
                channel.position = end + offset;
                return channel.position;
            }
            default:
                return AVERROR(EINVAL);
        }
    }
};

// The context keeps a pointer to `channel`, which must stay at its address for as long as the
// context lives. Gives null when memory runs out, with nothing left to free.
AVIOContext* channelContext(FileChannel& channel, bool writes) {
    // FFmpeg may free or replace this buffer itself, so it has to come from its own allocator.
    auto* buffer = static_cast<unsigned char*>(av_malloc(IO_BUFFER_BYTES));
    if (buffer == nullptr) {
        return nullptr;
    }
    AVIOContext* context =
        avio_alloc_context(buffer, IO_BUFFER_BYTES, writes ? 1 : 0, &channel, FileChannel::read,
                           FileChannel::write, FileChannel::seek);
    if (context == nullptr) {
        // The buffer passes to the context only when there is one.
        av_free(buffer);
    }
    return context;
}

// Freeing a context does not free its buffer. The buffer is taken from the context, as the library
// may have put another in place of the first. The caller's pointer ends up null, so a second call
// does nothing.
void freeChannelContext(AVIOContext*& context) {
    if (context != nullptr) {
        av_freep(&context->buffer);
        avio_context_free(&context);
    }
}

std::string describe(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

// The caller frees the result, which stays null for no settings, FFmpeg's own form of an empty
// dictionary. A string_view need not end in a NUL, hence the std::string copies; av_dict_set()
// copies them in turn, so they may go at once.
AVDictionary* dictionaryOf(
    const std::vector<std::pair<std::string_view, std::string_view>>& settings) {
    AVDictionary* dictionary = nullptr;
    for (const auto& [key, value] : settings) {
        av_dict_set(&dictionary, std::string(key).c_str(), std::string(value).c_str(), 0);
    }
    return dictionary;
}

AVPixelFormat pixelFormatOf(VideoPixels pixels) {
    switch (pixels) {
        case VideoPixels::Yuv420:
            return AV_PIX_FMT_YUV420P;
        case VideoPixels::Rgb:
            // Four bytes a pixel in the order blue, green, red, unused, which is how fillFrame()
            // writes them.
            return AV_PIX_FMT_BGR0;
        case VideoPixels::Indexed:
            return AV_PIX_FMT_PAL8;
    }
    return AV_PIX_FMT_NONE;
}

// The refresh as the video's time base: one tick a refresh, as the exact
// fraction of the rate in millihertz (kept unreduced, as the containers
// write it).
AVRational refreshTimeBase(std::uint32_t refreshMillihertz) {
    // A refresh of 60 Hz comes as 60000 and gives 1000/60000 of a second a tick.
    return {static_cast<int>(DisplayClock::MILLIHERTZ_PER_HERTZ),
            static_cast<int>(refreshMillihertz)};
}

}  // namespace

// One video from its header to its trailer, with all the libraries' objects it needs. The
// constructor either leaves it ready for pictures or throws, and handles_ then frees what had been
// opened.
struct VideoWriter::Encoder {
    Encoder(VideoFile& file, const VideoFormat& format, int width, int height,
            std::uint32_t refreshMillihertz, int audioSamplesPerSecond)
        : format_(format),
          width_(width),
          height_(height),
          timeBase_(refreshTimeBase(refreshMillihertz)),
          file_(file) {
        // The libraries' own messages would add lines to the program's one.
        av_log_set_level(AV_LOG_QUIET);
        const std::string encoderName(format.encoder);
        const AVCodec* codec = nullptr;
        // Looked up before anything is written, so that a library without the encoder is found out
        // early. For libvpx `codec` stays null, which chooses openVp9() below.
        if (format.library == PictureEncoderLibrary::Ffmpeg) {
            codec = avcodec_find_encoder_by_name(encoderName.c_str());
            if (codec == nullptr) {
                file_.failBecause("the video libraries have no " + encoderName + " encoder");
            }
        }
        // Moving by 0 changes nothing and only asks whether the file can seek at all.
        if (::lseek(file_.descriptor(), 0, SEEK_CUR) < 0) {
            file_.failWithError(errno);  // a pipe: a video's index is written back at its start
        }
        // Needed before openContainer(), since the header and the muxer's further views of the
        // file use this descriptor.
        channel_.descriptor = file_.descriptor();
        openContainer();
        if (codec != nullptr) {
            openEncoder(codec);
        } else {
            openVp9();
        }
        // 0 means a video without sound: sound_ then stays null and addSound() does nothing.
        if (audioSamplesPerSecond > 0) {
            openSound(audioSamplesPerSecond);
        }
        // This writes the header, after which no stream can be added, so the sound has to be open
        // by now.
        openStream();
    }

    // Gathers samples until they fill frames of the size the encoder wants, and keeps the rest for
    // the next call. With frames of 1024, 2500 samples make two frames and leave 452.
    void addSound(const std::int16_t* samples, int count) {
        if (sound_ == nullptr) {
            return;
        }
        pendingSound_.insert(pendingSound_.end(), samples, samples + count);
        const auto frameSize = static_cast<std::size_t>(soundFrame_->nb_samples);
        std::size_t at = 0;
        for (; pendingSound_.size() - at >= frameSize; at += frameSize) {
            encodeSound(pendingSound_.data() + at);
        }
        // Erased once after the loop, so the remainder is moved only once however many frames went
        // out.
        pendingSound_.erase(pendingSound_.begin(),
                            pendingSound_.begin() + static_cast<std::ptrdiff_t>(at));
    }

    // Each call is one tick of the time base, and frames_ is both the count and the next picture's
    // time. `pixels` holds width times height palette indices, row after row without gaps.
    void addFrame(const std::uint8_t* pixels, const RgbPalette& palette) {
        if (vp9_) {
            // The planes hold the last picture from the second on.
            yuv_->convert(pixels, palette, vp9_->planes(), vp9_->strides(), frames_ > 0);
            // The count goes up only afterwards, so the first picture is at tick 0.
            checkVp9(vp9_->encode(frames_, takeVp9Packet()));
            ++frames_;
            return;
        }
        // The encoder may still hold the last picture. The frame then gets a new buffer, and
        // fillFrame() must be able to tell.
        check(av_frame_make_writable(frame_));
        fillFrame(pixels, palette);
        frame_->pts = frames_;
        ++frames_;
        // writePackets() empties the encoder after each picture, so it has room for the next and
        // does not answer EAGAIN here.
        check(avcodec_send_frame(codec_, frame_));
        writePackets(codec_, stream_);
    }

    // To be called once, after the last picture and sample: a drained encoder takes no more.
    void finish() {
        if (vp9_) {
            checkVp9(vp9_->finish(takeVp9Packet()));
        } else {
            // A null frame tells the encoder that the input has ended, and the pictures it was
            // holding back come out.
            check(avcodec_send_frame(codec_, nullptr));
            writePackets(codec_, stream_);
        }
        if (sound_ != nullptr) {
            // The last samples, made a whole frame of the encoder's with
            // silence.
            if (!pendingSound_.empty()) {
                // addSound() leaves less than a frame, so this only ever lengthens: 452 samples
                // get 572 zeros to make 1024.
                pendingSound_.resize(static_cast<std::size_t>(soundFrame_->nb_samples), 0);
                encodeSound(pendingSound_.data());
            }
            check(avcodec_send_frame(sound_, nullptr));
            writePackets(sound_, soundStream_);
        }
        // Writes out the packets still waiting to be ordered, then the index, so both encoders
        // must be drained before it.
        check(av_write_trailer(container_));
        avio_flush(container_->pb);
        // The flush returns nothing; a write that failed in it shows only in the context's error.
        check(container_->pb->error);
        // Reached only when the checks above passed, as check() throws otherwise.
        file_.commit();
    }

    int frames() const { return frames_; }
    int pictureWidth() const { return pictureWidth_; }
    int pictureHeight() const { return pictureHeight_; }

private:
    // Takes the result of an FFmpeg call, where a negative value is a failure. On a full disk
    // FFmpeg's code is only an echo of the channel's ENOSPC, so the channels are asked first and
    // the library's own words serve when no file call failed.
    void check(int result) {
        if (result >= 0) {
            return;
        }
        if (channel_.error != 0) {
            file_.failWithError(channel_.error);
        }
        for (const FileChannel& channel : readBack_) {
            if (channel.error != 0) {
                file_.failWithError(channel.error);
            }
        }
        file_.failBecause(describe(result));
    }

    void openContainer() {
        const std::string muxer(format_.muxer);
        check(avformat_alloc_output_context2(&container_, nullptr, muxer.c_str(), nullptr));
        // BITEXACT keeps the library's version out of the file, so the bytes do not depend on it
        // for that. CUSTOM_IO says that `pb` is ours, to be freed by us.
        container_->flags |= AVFMT_FLAG_BITEXACT | AVFMT_FLAG_CUSTOM_IO;
        container_->pb = channelContext(channel_, true);
        if (container_->pb == nullptr) {
            throw std::bad_alloc();
        }
        // The muxer reopens the file by a name to move the index to the
        // front: it gets another view of the same file, whatever the name.
        container_->url = av_strdup("video");
        // The callbacks below are plain function pointers and can capture nothing, so they find
        // the encoder through here.
        container_->opaque = this;
        container_->io_open = [](AVFormatContext* context, AVIOContext** io, const char*, int flags,
                                 AVDictionary**) {
            auto& encoder = *static_cast<Encoder*>(context->opaque);
            // The entry stays after its view is closed, so that check() can still find its error.
            // Its position starts at 0, apart from the writer's.
            FileChannel& channel = encoder.readBack_.emplace_back();
            channel.descriptor = encoder.channel_.descriptor;
            *io = channelContext(channel, (flags & AVIO_FLAG_WRITE) != 0);
            return *io != nullptr ? 0 : AVERROR(ENOMEM);
        };
        // Only the view goes; the descriptor stays open for the other channels and the owner.
        container_->io_close2 = [](AVFormatContext*, AVIOContext* io) {
            freeChannelContext(io);
            return 0;
        };
    }

    // Sets up FFmpeg's picture encoder and the one frame and packet reused for the whole video.
    // The fields of codec_ must be filled before avcodec_open2(), which reads them.
    void openEncoder(const AVCodec* codec) {
        codec_ = avcodec_alloc_context3(codec);
        if (codec_ == nullptr) {
            throw std::bad_alloc();
        }
        const bool blocks = format_.pixels == VideoPixels::Yuv420;
        // For 4:2:0 each screen pixel becomes a block: 320 x 200 in blocks of 5 x 6 is 1600 x
        // 1200. The other formats take the default scale and leave the shape to the pixel aspect.
        const PictureScale scale =
            blocks ? PictureScale::of(width_, height_, 1, true) : PictureScale{};
        const PixelAspect aspect = scale.pixelAspect(width_, height_);
        pictureWidth_ = width_ * scale.blockWidth;
        pictureHeight_ = height_ * scale.blockHeight;
        codec_->width = pictureWidth_;
        codec_->height = pictureHeight_;
        codec_->sample_aspect_ratio = {aspect.width, aspect.height};
        codec_->time_base = timeBase_;
        // The rate is the time base turned over, since one picture lasts one tick.
        codec_->framerate = av_inv_q(timeBase_);
        codec_->pix_fmt = pixelFormatOf(format_.pixels);
        codec_->thread_count = format_.threads;
        codec_->flags |= AV_CODEC_FLAG_BITEXACT;
        if (format_.keyframeInterval > 0) {
            codec_->gop_size = format_.keyframeInterval;
        }
        // These tags tell a player how to turn luma and chroma back into colours, so they must
        // match what YuvBlocks writes.
        if (blocks) {
            codec_->color_primaries = AVCOL_PRI_BT709;
            codec_->color_trc = AVCOL_TRC_BT709;
            codec_->colorspace = AVCOL_SPC_BT709;
            codec_->color_range = AVCOL_RANGE_MPEG;
            yuv_.emplace(width_, height_, scale);
        } else {
            codec_->colorspace = AVCOL_SPC_RGB;
            codec_->color_range = AVCOL_RANGE_JPEG;
        }
        // Such containers keep the encoder's setup once in their header. Without the flag the
        // encoder would put it among the pictures, where the header cannot use it.
        if ((container_->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
            codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        AVDictionary* options = dictionaryOf(format_.encoderOptions);
        // The call takes the settings it knows out of `options` and leaves the others there.
        const int opened = avcodec_open2(codec_, codec, &options);
        // A setting the encoder did not take would leave a video unlike the
        // one the settings describe.
        const AVDictionaryEntry* unused = av_dict_get(options, "", nullptr, AV_DICT_IGNORE_SUFFIX);
        // Copied because the entry goes with the dictionary, which is freed before check(), since
        // that may throw past it.
        const std::string unusedName = unused != nullptr ? unused->key : "";
        av_dict_free(&options);
        check(opened);
        if (!unusedName.empty()) {
            file_.failBecause("the " + std::string(format_.encoder) + " encoder has no setting " +
                              unusedName);
        }

        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        if (frame_ == nullptr || packet_ == nullptr) {
            throw std::bad_alloc();
        }
        // av_frame_get_buffer() works out the size of the planes from these three.
        frame_->format = codec_->pix_fmt;
        frame_->width = codec_->width;
        frame_->height = codec_->height;
        check(av_frame_get_buffer(frame_, 0));
    }

    // VP9 from libvpx, of 4:2:0 pictures each screen pixel a block, as the
    // .mp4's are; FFmpeg's libraries still write the container.
    void openVp9() {
        const PictureScale scale = PictureScale::of(width_, height_, 1, true);
        pictureWidth_ = width_ * scale.blockWidth;
        pictureHeight_ = height_ * scale.blockHeight;
        vp9_.emplace(pictureWidth_, pictureHeight_, timeBase_.num, timeBase_.den, format_.threads,
                     format_.encoderOptions);
        // The Vp9Encoder reports a failed start through failed(), so it is asked before it gets
        // any picture.
        checkVp9(!vp9_->failed());
        yuv_.emplace(width_, height_, scale);
        // Only the packet is needed: the pictures are drawn straight into the encoder's own
        // planes.
        packet_ = av_packet_alloc();
        if (packet_ == nullptr) {
            throw std::bad_alloc();
        }
    }

    void checkVp9(bool done) {
        if (!done) {
            file_.failBecause(vp9_->error());
        }
    }

    // Each of libvpx's packets into the container, a frame at its own tick.
    Vp9Encoder::PacketTaker takeVp9Packet() {
        // The taker holds `this`, so it must not outlive the Encoder.
        return [this](const Vp9Encoder::Packet& packet) {
            av_packet_unref(packet_);
            check(av_new_packet(packet_, static_cast<int>(packet.size)));
            // The packet gets a copy, as the muxer may hold it back for ordering after libvpx has
            // reused its own bytes.
            std::copy_n(packet.bytes, packet.size, packet_->data);
            packet_->pts = packet.frame;
            // Decoding and showing times are the same, as no picture is shown out of its order.
            packet_->dts = packet.frame;
            packet_->duration = 1;
            if (packet.key) {
                packet_->flags |= AV_PKT_FLAG_KEY;
            }
            // The muxer may have chosen other ticks when it wrote the header. In WebM's
            // milliseconds, picture 3 at 60 Hz moves from 3 to 50.
            av_packet_rescale_ts(packet_, timeBase_, stream_->time_base);
            packet_->stream_index = stream_->index;
            check(av_interleaved_write_frame(container_, packet_));
        };
    }

    // The speaker's track: mono at `samplesPerSecond`, in the sample format
    // the encoder takes (16-bit where it can, else floating point).
    void openSound(int samplesPerSecond) {
        const std::string encoderName(format_.audioEncoder);
        const AVCodec* codec = avcodec_find_encoder_by_name(encoderName.c_str());
        if (codec == nullptr) {
            file_.failBecause("the video libraries have no " + encoderName + " encoder");
        }
        sound_ = avcodec_alloc_context3(codec);
        if (sound_ == nullptr) {
            throw std::bad_alloc();
        }
        // Marks that nothing is chosen yet, which the loop relies on.
        sound_->sample_fmt = AV_SAMPLE_FMT_NONE;
        for (const AVSampleFormat* offered = codec->sample_fmts;
             offered != nullptr && *offered != AV_SAMPLE_FMT_NONE; ++offered) {
            // 16-bit wins wherever it stands in the list, while a floating-point format is taken
            // only when nothing was chosen before it. FLTP followed by S16 thus ends as S16, and
            // so does the reverse.
            if (*offered == AV_SAMPLE_FMT_S16 ||
                (sound_->sample_fmt == AV_SAMPLE_FMT_NONE &&
                 (*offered == AV_SAMPLE_FMT_FLTP || *offered == AV_SAMPLE_FMT_FLT))) {
                sound_->sample_fmt = *offered;
            }
        }
        if (sound_->sample_fmt == AV_SAMPLE_FMT_NONE) {
            file_.failBecause("the " + encoderName + " encoder takes no sample format known here");
        }
        sound_->sample_rate = samplesPerSecond;
        av_channel_layout_default(&sound_->ch_layout, 1);
        // One tick a sample, so a frame's time is simply the count of samples before it.
        sound_->time_base = {1, samplesPerSecond};
        sound_->bit_rate = SOUND_BITS_PER_SECOND;
        sound_->thread_count = 1;
        sound_->flags |= AV_CODEC_FLAG_BITEXACT;
        if ((container_->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
            sound_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        check(avcodec_open2(sound_, codec, nullptr));
        soundFrame_ = av_frame_alloc();
        if (soundFrame_ == nullptr) {
            throw std::bad_alloc();
        }
        soundFrame_->format = sound_->sample_fmt;
        soundFrame_->sample_rate = samplesPerSecond;
        check(av_channel_layout_copy(&soundFrame_->ch_layout, &sound_->ch_layout));
        // A frame size of 0 means that the encoder takes any number of samples. The frame's own
        // count, set here, is what addSound() and finish() cut by.
        soundFrame_->nb_samples = sound_->frame_size > 0 ? sound_->frame_size : SOUND_FRAME_SAMPLES;
        check(av_frame_get_buffer(soundFrame_, 0));
        soundStream_ = avformat_new_stream(container_, nullptr);
        if (soundStream_ == nullptr) {
            throw std::bad_alloc();
        }
        // Done after the opening, which is when the encoder's setup data that the container needs
        // comes to exist.
        check(avcodec_parameters_from_context(soundStream_->codecpar, sound_));
        soundStream_->time_base = sound_->time_base;
    }

    // One frame of the encoder's of the speaker's samples.
    void encodeSound(const std::int16_t* samples) {
        // The encoder may still be reading the frame before this one.
        check(av_frame_make_writable(soundFrame_));
        const int count = soundFrame_->nb_samples;
        if (sound_->sample_fmt == AV_SAMPLE_FMT_S16) {
            std::copy_n(samples, count, reinterpret_cast<std::int16_t*>(soundFrame_->data[0]));
        } else {
            // Planar and interleaved floats lie alike when there is one channel, so the first
            // plane serves for both.
            auto* out = reinterpret_cast<float*>(soundFrame_->data[0]);
            for (int i = 0; i < count; ++i) {
                out[i] = static_cast<float>(samples[i]) / FULL_SCALE;
            }
        }
        // Frames of 1024 samples get the times 0, 1024, 2048 and so on.
        soundFrame_->pts = soundSamples_;
        soundSamples_ += count;
        check(avcodec_send_frame(sound_, soundFrame_));
        writePackets(sound_, soundStream_);
    }

    // Adds the picture stream and writes the header for all streams. With sound, the sound's
    // stream is already there, so the pictures come second.
    void openStream() {
        stream_ = avformat_new_stream(container_, nullptr);
        if (stream_ == nullptr) {
            throw std::bad_alloc();
        }
        if (vp9_) {
            // With libvpx there is no codec_ to copy the parameters from.
            describeVp9Stream(*stream_->codecpar);
        } else {
            check(avcodec_parameters_from_context(stream_->codecpar, codec_));
        }
        // Only a wish: writing the header may change it, which is why packets are rescaled to the
        // stream's value and not sent with ours.
        stream_->time_base = timeBase_;
        stream_->avg_frame_rate = av_inv_q(timeBase_);
        stream_->sample_aspect_ratio = stream_->codecpar->sample_aspect_ratio;
        AVDictionary* options = dictionaryOf(format_.muxerOptions);
        const int written = avformat_write_header(container_, &options);
        // As with the encoder, what is left over is a setting the muxer did not know.
        const AVDictionaryEntry* unused = av_dict_get(options, "", nullptr, AV_DICT_IGNORE_SUFFIX);
        const std::string unusedName = unused != nullptr ? unused->key : "";
        av_dict_free(&options);
        check(written);
        if (!unusedName.empty()) {
            file_.failBecause("the " + std::string(format_.muxer) + " container has no setting " +
                              unusedName);
        }
    }

    // What FFmpeg's encoder would have said of the stream: VP9's profile 0,
    // 8-bit 4:2:0 in BT.709's studio range, square pixels.
    void describeVp9Stream(AVCodecParameters& stream) const {
        stream.codec_type = AVMEDIA_TYPE_VIDEO;
        stream.codec_id = AV_CODEC_ID_VP9;
        stream.format = AV_PIX_FMT_YUV420P;
        stream.profile = FF_PROFILE_VP9_0;
        stream.width = pictureWidth_;
        stream.height = pictureHeight_;
        const PixelAspect aspect =
            PictureScale::of(width_, height_, 1, true).pixelAspect(width_, height_);
        stream.sample_aspect_ratio = {aspect.width, aspect.height};
        stream.color_primaries = AVCOL_PRI_BT709;
        stream.color_trc = AVCOL_TRC_BT709;
        stream.color_space = AVCOL_SPC_BT709;
        stream.color_range = AVCOL_RANGE_MPEG;
    }

    // Draws the screen into frame_ in the encoder's pixel format: 4:2:0 blocks, palette indices or
    // four-byte colours. The frame must have been made writable first.
    void fillFrame(const std::uint8_t* pixels, const RgbPalette& palette) {
        if (yuv_) {
            // The frame's buffer keeps the last picture, unless the encoder
            // still held it and it was replaced.
            const bool kept = frame_->data[0] == lastPicture_;
            yuv_->convert(pixels, palette, frame_->data, frame_->linesize, kept);
            // Starts as null, so the first picture is drawn whole.
            lastPicture_ = frame_->data[0];
            return;
        }
        if (format_.pixels == VideoPixels::Indexed) {
            for (int y = 0; y < height_; ++y) {
                // Copied row by row, because FFmpeg may pad its rows: linesize can be more than
                // the width.
                std::copy_n(pixels + static_cast<std::ptrdiff_t>(y) * width_, width_,
                            frame_->data[0] + static_cast<std::ptrdiff_t>(y) * frame_->linesize[0]);
            }
            // A PAL8 frame has its palette in the second plane, one 32-bit number a colour with
            // opacity on top. Red AA, green 55, blue 00 is stored as FFAA5500.
            auto* colours = reinterpret_cast<std::uint32_t*>(frame_->data[1]);
            for (std::size_t i = 0; i < palette.size(); ++i) {
                colours[i] = 0xFF000000u | (std::uint32_t{palette[i].red} << 16) |
                             (std::uint32_t{palette[i].green} << 8) | palette[i].blue;
            }
            return;
        }
        for (int y = 0; y < height_; ++y) {
            const std::uint8_t* in = pixels + static_cast<std::ptrdiff_t>(y) * width_;
            std::uint8_t* out =
                frame_->data[0] + static_cast<std::ptrdiff_t>(y) * frame_->linesize[0];
            for (int x = 0; x < width_; ++x) {
                const Rgb colour = palette[in[x]];
                out[0] = colour.blue;
                out[1] = colour.green;
                out[2] = colour.red;
                // The format's unused byte, written so that no leftover of the buffer reaches the
                // encoder.
                out[3] = 0;
                out += 4;
            }
        }
    }

    // Moves what the encoder has ready into the container. One frame in may give no packet, one or
    // several, hence the loop.
    void writePackets(AVCodecContext* codec, AVStream* stream) {
        for (;;) {
            const int received = avcodec_receive_packet(codec, packet_);
            // EAGAIN means that it wants more input first, EOF that it is drained. Neither is a
            // failure, so both must be caught before check().
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
                return;
            }
            check(received);
            av_packet_rescale_ts(packet_, codec->time_base, stream->time_base);
            packet_->stream_index = stream->index;
            // The muxer takes the packet's data over and leaves packet_ blank for the next turn.
            // It may hold data back until the other stream has caught up.
            check(av_interleaved_write_frame(container_, packet_));
        }
    }

    // A reference, as file_ is: the caller's objects must outlive the Encoder.
    const VideoFormat& format_;
    int width_;
    int height_;
    AVRational timeBase_;
    VideoFile& file_;
    // Declared before handles_, as readBack_ is, and so destroyed after it: the contexts freed
    // there point into these channels.
    FileChannel channel_;
    std::list<FileChannel> readBack_;  // stays put as the muxer opens more views
    // The libraries' objects, freed however far the opening got.
    struct Handles {
        AVFormatContext* container = nullptr;
        AVCodecContext* codec = nullptr;
        AVFrame* frame = nullptr;
        AVPacket* packet = nullptr;
        AVCodecContext* sound = nullptr;
        AVFrame* soundFrame = nullptr;
        Handles() = default;
        Handles(const Handles&) = delete;
        Handles& operator=(const Handles&) = delete;
        // The calls take null, so an opening that stopped halfway needs no cases of its own. The
        // container's context is freed by hand because the library leaves custom ones alone. The
        // streams belong to the container and go with it.
        ~Handles() {
            av_frame_free(&soundFrame);
            avcodec_free_context(&sound);
            av_packet_free(&packet);
            av_frame_free(&frame);
            avcodec_free_context(&codec);
            if (container != nullptr) {
                freeChannelContext(container->pb);
                avformat_free_context(container);
            }
        }
    } handles_;
    // This and the like references below are other names for the pointers in handles_, which has
    // to be declared before them.
    AVFormatContext*& container_ = handles_.container;
    AVCodecContext*& codec_ = handles_.codec;
    AVFrame*& frame_ = handles_.frame;
    AVPacket*& packet_ = handles_.packet;
    AVStream* stream_ = nullptr;
    AVCodecContext*& sound_ = handles_.sound;
    AVFrame*& soundFrame_ = handles_.soundFrame;
    AVStream* soundStream_ = nullptr;
    std::vector<std::int16_t> pendingSound_;  // less than one of the encoder's frames
    // The time of the next sound frame, counted in samples.
    std::int64_t soundSamples_ = 0;
    std::optional<YuvBlocks> yuv_;
    std::optional<Vp9Encoder> vp9_;  // for VP9, in place of codec_
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    const std::uint8_t* lastPicture_ = nullptr;  // where yuv_ last wrote the luma
    int frames_ = 0;
};

// The header is written here already, so a bad setting or a file that cannot seek throws from the
// constructor.
VideoWriter::VideoWriter(VideoFile& file, const VideoFormat& format, int width, int height,
                         std::uint32_t refreshMillihertz, int audioSamplesPerSecond)
    : encoder_(std::make_unique<Encoder>(file, format, width, height, refreshMillihertz,
                                         audioSamplesPerSecond)) {}

// Defined here, where Encoder is a complete type, as its deletion needs. It does not finish the
// video: without finish() nothing is committed.
VideoWriter::~VideoWriter() = default;

void VideoWriter::addFrame(const std::uint8_t* pixels, const RgbPalette& palette) {
    encoder_->addFrame(pixels, palette);
}

void VideoWriter::addSound(const std::int16_t* samples, int count) {
    encoder_->addSound(samples, count);
}

void VideoWriter::finish() { encoder_->finish(); }

int VideoWriter::frameCount() const { return encoder_->frames(); }
int VideoWriter::pictureWidth() const { return encoder_->pictureWidth(); }
int VideoWriter::pictureHeight() const { return encoder_->pictureHeight(); }

}  // namespace orvanth::video
