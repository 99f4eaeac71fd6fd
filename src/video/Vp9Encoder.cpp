/*
 * Turns pictures in planes it owns into VP9 packets by calling libvpx directly. The constructor
 * sorts the named settings into two groups: some go into the configuration libvpx reads on
 * opening, and the rest are kept as numbered controls until the codec is open. It then allocates
 * one picture, whose planes the caller fills before calling encode(). Both encode() and finish()
 * drain the ready packets through takePackets(), so output reaches the caller during those calls.
 * Failures go through fail(), which stores the reason that failed() and error() report; running
 * out of memory for the picture throws instead.
 */
#include "video/Vp9Encoder.h"

#include <vpx/vp8cx.h>
#include <vpx/vpx_encoder.h>

#include <charconv>
#include <optional>

namespace orvanth::video {

namespace {

// Every picture is encoded in its own refresh's time: the real-time mode.
constexpr std::uint32_t DEADLINE_REALTIME = VPX_DL_REALTIME;

// The settings libvpx takes as numbered controls once the encoder is open,
// named as its own command line names them. The others (deadline,
// end-usage, lag-in-frames) are the stream's configuration, taken before.
struct ControlName {
    std::string_view name;
    int control;
};

constexpr ControlName CONTROL_NAMES[] = {
    {"cpu-used", VP8E_SET_CPUUSED},
    {"row-mt", VP9E_SET_ROW_MT},
    {"tile-columns", VP9E_SET_TILE_COLUMNS},
    {"cq-level", VP8E_SET_CQ_LEVEL},
    {"disable-loopfilter", VP9E_SET_DISABLE_LOOPFILTER},
};

// An empty result means the name is not in the table, which the constructor reports as an unknown
// setting.
std::optional<int> controlNamed(std::string_view name) {
    for (const ControlName& entry : CONTROL_NAMES) {
        if (entry.name == name) {
            return entry.control;
        }
    }
    return std::nullopt;
}

// The whole text must be a number that fits an int: "9" gives 9 and "-5" gives -5, while "9x"
// stops before its end and is refused, as are an empty text and an overflowing one.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Owns the libvpx objects. The constructor can stop at several points, so a flag beside each
// object records whether there is anything to release. Copying is barred because two copies would
// release the same memory twice.
struct Vp9Encoder::Handles {
    vpx_codec_ctx_t codec{};
    bool codecOpen = false;
    vpx_image_t picture{};
    bool pictureMade = false;
    Handles() = default;
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
    ~Handles() {
        if (codecOpen) {
            vpx_codec_destroy(&codec);
        }
        if (pictureMade) {
            vpx_img_free(&picture);
        }
    }
};

Vp9Encoder::Vp9Encoder(int width, int height, int tickNumerator, int tickDenominator, int threads,
                       const Settings& settings)
    : handles_(std::make_unique<Handles>()) {
    vpx_codec_iface_t* const vp9 = vpx_codec_vp9_cx();
    vpx_codec_enc_cfg_t config{};
    if (vpx_codec_enc_config_default(vp9, &config, 0) != VPX_CODEC_OK) {
        fail("libvpx has no VP9 configuration");
        return;
    }
    config.g_w = static_cast<unsigned>(width);
    config.g_h = static_cast<unsigned>(height);
    // One tick is one frame, so the frame number serves as its timestamp: with a tick of 1/50
    // second, frame 100 is shown at 2 seconds.
    config.g_timebase = {tickNumerator, tickDenominator};
    config.g_threads = static_cast<unsigned>(threads);
    config.g_pass = VPX_RC_ONE_PASS;
    // The controls, set once the encoder is open.
    std::vector<std::pair<int, int>> controls;
    for (const auto& [name, text] : settings) {
        // A setting of the configuration this encoder takes one way only.
        const auto onlyAs = [&](std::string_view only) {
            if (text != only) {
                fail("the libvpx setting " + std::string(name) + " is " + std::string(only) +
                     " here, not " + std::string(text));
            }
            return text == only;
        };
        // Parsed for every setting, but a failed parse matters only where needsNumber() is called,
        // so a word such as "realtime" does no harm here.
        const std::optional<int> value = wholeNumber(text);
        const auto needsNumber = [&] {
            if (!value) {
                fail("the libvpx setting " + std::string(name) + " takes a number, not " +
                     std::string(text));
            }
            return value.has_value();
        };
        const std::optional<int> control = controlNamed(name);
        if (name == "deadline") {
            if (!onlyAs("realtime")) {
                return;
            }
        } else if (name == "end-usage") {
            if (!onlyAs("q")) {
                return;
            }
            // Constant quality, with no bit rate to aim at.
            config.rc_end_usage = VPX_Q;
            config.rc_target_bitrate = 0;
        } else if (name == "lag-in-frames") {
            if (!needsNumber()) {
                return;
            }
            config.g_lag_in_frames = static_cast<unsigned>(*value);
        } else if (control) {
            if (!needsNumber()) {
                return;
            }
            // Kept in the order given, so if a control is named twice the later value is the one
            // left in force.
            controls.emplace_back(*control, *value);
        } else {
            fail("the libvpx encoder has no setting " + std::string(name));
            return;
        }
    }
    // On failure codecOpen stays false, so the destructor leaves the codec alone and fail() does
    // not ask it for details.
    if (vpx_codec_enc_init(&handles_->codec, vp9, &config, 0) != VPX_CODEC_OK) {
        fail("libvpx would not open its VP9 encoder");
        return;
    }
    handles_->codecOpen = true;
    // The pictures are BT.709 in the studio range, as the stream says too.
    controls.emplace_back(VP9E_SET_COLOR_SPACE, VPX_CS_BT_709);
    controls.emplace_back(VP9E_SET_COLOR_RANGE, VPX_CR_STUDIO_RANGE);
    for (const auto& [control, value] : controls) {
        // The function beneath the vpx_codec_control macro is called directly, since the macro
        // builds a name from a control written out in the source and these are run-time values.
        if (vpx_codec_control_(&handles_->codec, control, value) != VPX_CODEC_OK) {
            fail("libvpx refused a VP9 setting");
            return;
        }
    }
    // Rows are aligned to 32 bytes, so a stride can exceed the picture's width and rows must be
    // stepped by stride.
    if (vpx_img_alloc(&handles_->picture, VPX_IMG_FMT_I420, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 32) == nullptr) {
        // Throwing from the constructor still destroys handles_, which closes the codec opened
        // above.
        throw std::bad_alloc();
    }
    handles_->pictureMade = true;
    // These pointers hold good for the encoder's lifetime, because the picture is allocated once
    // and freed with the handles.
    for (int plane = 0; plane < 3; ++plane) {
        planes_[plane] = handles_->picture.planes[plane];
        strides_[plane] = handles_->picture.stride[plane];
    }
}

Vp9Encoder::~Vp9Encoder() = default;

bool Vp9Encoder::encode(std::int64_t frame, const PacketTaker& take) {
    // The picture lasts 1 tick and carries no special flags, which leaves the choice of key frames
    // to libvpx.
    if (vpx_codec_encode(&handles_->codec, &handles_->picture, frame, 1, 0, DEADLINE_REALTIME) !=
        VPX_CODEC_OK) {
        return fail("VP9 encoding failed");
    }
    takePackets(take);
    return true;
}

bool Vp9Encoder::finish(const PacketTaker& take) {
    // A null picture tells libvpx to flush what it holds; the time of 0 beside it belongs to no
    // frame.
    if (vpx_codec_encode(&handles_->codec, nullptr, 0, 1, 0, DEADLINE_REALTIME) != VPX_CODEC_OK) {
        return fail("VP9 encoding failed");
    }
    takePackets(take);
    return true;
}

// The bytes handed to `take` belong to libvpx and may be overwritten by the next call on the
// codec, so `take` must use or copy them before it returns.
void Vp9Encoder::takePackets(const PacketTaker& take) {
    vpx_codec_iter_t at = nullptr;
    while (const vpx_codec_cx_pkt_t* packet = vpx_codec_get_cx_data(&handles_->codec, &at)) {
        // libvpx can also return packets that are not coded frames, such as statistics, and these
        // have no place in the stream.
        if (packet->kind != VPX_CODEC_CX_FRAME_PKT) {
            continue;
        }
        const auto& frame = packet->data.frame;
        take({.bytes = static_cast<const std::uint8_t*>(frame.buf),
              .size = frame.sz,
              .frame = frame.pts,
              .key = (frame.flags & VPX_FRAME_IS_KEY) != 0});
    }
}

// Returns false so that callers can fail and return in one statement. Once the codec is open,
// libvpx's own explanation is added, or its general error text where it has no detail.
bool Vp9Encoder::fail(std::string_view what) {
    error_ = what;
    if (handles_->codecOpen) {
        const char* detail = vpx_codec_error_detail(&handles_->codec);
        error_ += ": ";
        error_ += detail != nullptr ? detail : vpx_codec_error(&handles_->codec);
    }
    return false;
}

}  // namespace orvanth::video
