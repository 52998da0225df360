/*
 * Decodes the video stream of a file one picture at a time through FFmpeg's libraries. Open finds
 * the stream and sets up its decoder; Next then reads packets from the container, feeds them to
 * the decoder and converts the frame that comes out to RGBA. Both work on one Impl, which Open
 * replaces, so opening again drops all state of the earlier file.
 */
#include "platform/recorder_video/video_player.h"

#include "platform/recorder_video/libav_library.h"

namespace platform {

struct VideoPlayer::Impl {
    AVFormatContext* container = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    bool sentEnd = false;

    // Frees in the reverse order of creation. After an Open that stopped half-way some pointers
    // are still null, which these FFmpeg calls accept.
    ~Impl() {
        if (!LibAvLoaded()) return;  // nothing was made
        Av().sws_freeContext(scaler);
        Av().av_packet_free(&packet);
        Av().av_frame_free(&frame);
        Av().avcodec_free_context(&codec);
        Av().avformat_close_input(&container);
    }
};

VideoPlayer::VideoPlayer() : impl_(std::make_unique<Impl>()) {}
VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::Open(const std::filesystem::path& path) {
    impl_ = std::make_unique<Impl>();
    Impl& s = *impl_;
    std::string missing;
    if (!LoadLibAv(&missing)) {
        error_ = "no video playing on this machine: " + missing;
        return false;
    }
    if (Av().avformat_open_input(&s.container, path.c_str(), nullptr, nullptr) < 0) {
        error_ = "cannot open " + path.filename().string();
        return false;
    }
    if (Av().avformat_find_stream_info(s.container, nullptr) < 0) {
        error_ = "cannot read " + path.filename().string();
        return false;
    }
    const AVCodec* decoder = nullptr;
    s.stream = Av().av_find_best_stream(s.container, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s.stream < 0 || !decoder) {
        error_ = path.filename().string() + " holds no pictures";
        return false;
    }
    s.codec = Av().avcodec_alloc_context3(decoder);
    Av().avcodec_parameters_to_context(s.codec, s.container->streams[s.stream]->codecpar);
    s.codec->thread_count = 1;
    if (Av().avcodec_open2(s.codec, decoder, nullptr) < 0) {
        error_ = "cannot decode " + path.filename().string();
        return false;
    }
    s.frame = Av().av_frame_alloc();
    s.packet = Av().av_packet_alloc();
    return true;
}

bool VideoPlayer::Next(VideoPicture& picture) {
    Impl& s = *impl_;
    if (!s.codec) return false;
    // The decoder is asked for a picture first and fed only when it answers EAGAIN, since one
    // packet may give no picture or several.
    while (true) {
        const int rc = Av().avcodec_receive_frame(s.codec, s.frame);
        if (rc == 0) break;
        if (rc != AVERROR(EAGAIN)) return false;  // the end, or a damaged file
        if (s.sentEnd) return false;
        if (Av().av_read_frame(s.container, s.packet) < 0) {
            // A null packet says that no more input comes, so the decoder gives out the pictures
            // it still holds.
            Av().avcodec_send_packet(s.codec, nullptr);
            s.sentEnd = true;
            continue;
        }
        // Packets of other streams, such as sound, are dropped; each packet read is released
        // either way.
        if (s.packet->stream_index == s.stream) Av().avcodec_send_packet(s.codec, s.packet);
        Av().av_packet_unref(s.packet);
    }
    const int w = s.frame->width, h = s.frame->height;
    // The scaler is reused while size and pixel format stay the same. Input and output sizes are
    // equal, so only the format changes.
    s.scaler = Av().sws_getCachedContext(s.scaler, w, h, static_cast<AVPixelFormat>(s.frame->format), w, h, AV_PIX_FMT_RGBA,
                                    SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scaler) return false;
    picture.width = w;
    picture.height = h;
    picture.rgba.resize(static_cast<size_t>(w) * h * 4);
    uint8_t* target[1] = {picture.rgba.data()};
    const int stride[1] = {w * 4};
    Av().sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, h, target, stride);
    const AVRational base = s.container->streams[s.stream]->time_base;
    const int64_t pts = s.frame->best_effort_timestamp == AV_NOPTS_VALUE ? 0 : s.frame->best_effort_timestamp;
    // Time stamps count in units of the stream's time base: 1536 at 1/15360 is 0.1 s.
    picture.seconds = static_cast<double>(pts) * av_q2d(base);
    Av().av_frame_unref(s.frame);
    return true;
}

}  // namespace platform
