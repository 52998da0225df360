/*
 * Turns RGBA pictures and mono float sound into an MP4 file with H.264 and AAC streams. Open()
 * builds the container, both encoders and one reusable frame for each; AddPicture() and AddSound()
 * fill those frames and hand them to Drain(), which writes the packets that come back; Finish()
 * empties the encoders and completes the file. They share one Impl, and its `failed` flag is never
 * reset, so after a failure the later calls answer false.
 */
#include "platform/recorder_video/video_encoder.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/recorder_video/libav_library.h"

namespace platform {

namespace {

constexpr const char* kVideoEncoder = "libx264";
constexpr const char* kSoundEncoder = "aac";

std::string AvText(int code) {
    if (code == AVERROR(ENOSPC) || code == AVERROR(EFBIG)) return "no space left on the disk";
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    Av().av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

struct VideoEncoder::Impl {
    AVFormatContext* container = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* sound = nullptr;
    // Both streams belong to the container and are freed with it, so the destructor leaves them
    // alone.
    AVStream* videoStream = nullptr;
    AVStream* soundStream = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* soundFrame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int scalerWidth = 0, scalerHeight = 0;
    std::vector<float> pendingSound;
    int64_t soundSamplesWritten = 0;
    int64_t lastPictureIndex = -1;
    bool headerWritten = false;
    bool open = false;
    bool failed = false;

    // The free calls accept null, so an Open() that stopped halfway is cleaned up too. The output
    // file is closed first because avformat_free_context() does not close it. No trailer is
    // written here; only Finish() completes a file.
    ~Impl() {
        if (!LibAvLoaded()) return;  // nothing was made
        Av().sws_freeContext(scaler);
        Av().av_packet_free(&packet);
        Av().av_frame_free(&picture);
        Av().av_frame_free(&soundFrame);
        Av().avcodec_free_context(&video);
        Av().avcodec_free_context(&sound);
        if (container) {
            if (container->pb) Av().avio_closep(&container->pb);
            Av().avformat_free_context(container);
        }
    }
};

VideoEncoder::VideoEncoder() : impl_(std::make_unique<Impl>()) {}
VideoEncoder::~VideoEncoder() = default;

bool VideoEncoder::Available() {
    return LoadLibAv() && Av().avcodec_find_encoder_by_name(kVideoEncoder) &&
           Av().avcodec_find_encoder_by_name(kSoundEncoder);
}

// A `code` of 0 means FFmpeg reported none; AvText() is then skipped, which matters when the
// libraries failed to load.
bool VideoEncoder::Fail(const std::string& what, int code) {
    impl_->failed = true;
    error_ = code ? what + ": " + AvText(code) : what;
    return false;
}

bool VideoEncoder::Open(const std::filesystem::path& path, const VideoFormat& format) {
    Impl& s = *impl_;
    if (s.open || s.failed) return Fail("the encoder is already in use", 0);
    std::string missing;
    if (!LoadLibAv(&missing)) return Fail("no video encoding on this machine: " + missing, 0);
    // The libraries' own chatter (encoder statistics) stays out of the game's output; failures are
    // reported through error().
    Av().av_log_set_level(AV_LOG_ERROR);
    format_ = format;
    // 4:2:0 colour stores one chroma sample per 2x2 pixels, so both sides are rounded down to
    // even: 1279 becomes 1278, and 1 becomes 0 and is then raised to 2.
    format_.width = std::max(2, format.width & ~1);
    format_.height = std::max(2, format.height & ~1);
    format_.framesPerSecond = std::max(1, format.framesPerSecond);

    int rc = Av().avformat_alloc_output_context2(&s.container, nullptr, "mp4", path.c_str());
    if (rc < 0 || !s.container) return Fail("cannot make the video container", rc);

    const AVCodec* videoCodec = Av().avcodec_find_encoder_by_name(kVideoEncoder);
    const AVCodec* soundCodec = Av().avcodec_find_encoder_by_name(kSoundEncoder);
    if (!videoCodec || !soundCodec) return Fail("no H.264 or AAC encoder in this machine's libavcodec", 0);

    s.video = Av().avcodec_alloc_context3(videoCodec);
    s.video->width = format_.width;
    s.video->height = format_.height;
    s.video->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one picture, so a picture index serves as its timestamp: at 30 per second, index
    // 90 is shown at 3 s.
    s.video->time_base = AVRational{1, format_.framesPerSecond};
    s.video->framerate = AVRational{format_.framesPerSecond, 1};
    s.video->bit_rate = format_.videoBitRate;
    s.video->gop_size = format_.framesPerSecond * 2;
    s.video->thread_count = 1;  // the game's thread does the work; no encoder threads of its own
    // MP4 keeps the codec's setup data in the file header, and the encoder must know this before
    // avcodec_open2().
    if (s.container->oformat->flags & AVFMT_GLOBALHEADER) s.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The encoding runs in the game's frame: the fastest preset halves its cost on a busy screen, and
    // at this bit rate the file comes out no larger (bench/recorder).
    Av().av_opt_set(s.video->priv_data, "preset", "ultrafast", 0);
    Av().av_opt_set(s.video->priv_data, "tune", "zerolatency", 0);
    if ((rc = Av().avcodec_open2(s.video, videoCodec, nullptr)) < 0) return Fail("cannot start the H.264 encoder", rc);

    s.sound = Av().avcodec_alloc_context3(soundCodec);
    s.sound->sample_fmt = AV_SAMPLE_FMT_FLTP;
    s.sound->sample_rate = format_.sampleRate;
    Av().av_channel_layout_default(&s.sound->ch_layout, 1);
    s.sound->bit_rate = format_.soundBitRate;
    s.sound->time_base = AVRational{1, format_.sampleRate};
    if (s.container->oformat->flags & AVFMT_GLOBALHEADER) s.sound->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((rc = Av().avcodec_open2(s.sound, soundCodec, nullptr)) < 0) return Fail("cannot start the AAC encoder", rc);

    s.videoStream = Av().avformat_new_stream(s.container, nullptr);
    s.soundStream = Av().avformat_new_stream(s.container, nullptr);
    if (!s.videoStream || !s.soundStream) return Fail("cannot add the streams", 0);
    Av().avcodec_parameters_from_context(s.videoStream->codecpar, s.video);
    Av().avcodec_parameters_from_context(s.soundStream->codecpar, s.sound);
    // Only a request: avformat_write_header() may choose another time base, so Drain() converts.
    s.videoStream->time_base = s.video->time_base;
    s.soundStream->time_base = s.sound->time_base;

    if ((rc = Av().avio_open(&s.container->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0)
        return Fail("cannot write " + path.filename().string(), rc);
    if ((rc = Av().avformat_write_header(s.container, nullptr)) < 0) return Fail("cannot write the video header", rc);
    s.headerWritten = true;

    s.picture = Av().av_frame_alloc();
    s.picture->format = AV_PIX_FMT_YUV420P;
    s.picture->width = format_.width;
    s.picture->height = format_.height;
    if ((rc = Av().av_frame_get_buffer(s.picture, 0)) < 0) return Fail("cannot hold a picture", rc);
    s.soundFrame = Av().av_frame_alloc();
    s.soundFrame->format = AV_SAMPLE_FMT_FLTP;
    s.soundFrame->sample_rate = format_.sampleRate;
    // A frame_size of 0 means the encoder takes any length; 1024 is used then. It must be set
    // before av_frame_get_buffer(), which sizes the buffer from it.
    s.soundFrame->nb_samples = s.sound->frame_size > 0 ? s.sound->frame_size : 1024;
    Av().av_channel_layout_default(&s.soundFrame->ch_layout, 1);
    if ((rc = Av().av_frame_get_buffer(s.soundFrame, 0)) < 0) return Fail("cannot hold the sound", rc);
    s.packet = Av().av_packet_alloc();
    s.open = true;
    return true;
}

namespace {

// Sends one frame (null: the end) and writes every packet the encoder gives back.
int Drain(AVFormatContext* container, AVCodecContext* codec, AVStream* stream, AVFrame* frame, AVPacket* packet) {
    int rc = Av().avcodec_send_frame(codec, frame);
    if (rc < 0) return rc;
    while (true) {
        rc = Av().avcodec_receive_packet(codec, packet);
        // EAGAIN means the encoder wants more input, and EOF that it has been emptied; both end
        // the loop as success.
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return 0;
        if (rc < 0) return rc;
        // A picture lasts one frame. Without a length the container ends the stream at the last
        // picture's start, and players drop that picture.
        if (packet->duration == 0 && codec->codec_type == AVMEDIA_TYPE_VIDEO) packet->duration = 1;
        Av().av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // Takes over the packet's data and leaves the packet blank, so the same one serves the
        // next round.
        rc = Av().av_interleaved_write_frame(container, packet);
        if (rc < 0) return rc;
        // A full disk shows in the byte writer's state, not always in the return value.
        if (container->pb && container->pb->error < 0) return container->pb->error;
    }
}

}  // namespace

bool VideoEncoder::AddPicture(std::span<const uint8_t> rgba, int width, int height, int64_t index) {
    Impl& s = *impl_;
    if (!s.open || s.failed) return false;
    // The cast makes the product size_t, so large sizes do not overflow int. A 1280x720 picture
    // needs 3,686,400 bytes; a longer buffer is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
        return Fail("a picture of the wrong size", 0);
    // Indexes may skip but not go back: after 10, 13 is encoded at timestamp 13, while 10 or 7 is
    // dropped and still answers true.
    if (index <= s.lastPictureIndex) return true;  // that moment has its picture already
    if (!s.scaler || s.scalerWidth != width || s.scalerHeight != height) {
        Av().sws_freeContext(s.scaler);
        s.scaler = Av().sws_getContext(width, height, AV_PIX_FMT_RGBA, format_.width, format_.height, AV_PIX_FMT_YUV420P,
                                  SWS_BILINEAR, nullptr, nullptr, nullptr);
        s.scalerWidth = width;
        s.scalerHeight = height;
        if (!s.scaler) return Fail("cannot convert the pictures", 0);
    }
    // The encoder may still hold the previous picture's buffer; this gives the frame a buffer of
    // its own in that case, so the new pixels do not overwrite it.
    int rc = Av().av_frame_make_writable(s.picture);
    if (rc < 0) return Fail("cannot hold a picture", rc);
    const uint8_t* source[1] = {rgba.data()};
    const int stride[1] = {width * 4};
    Av().sws_scale(s.scaler, source, stride, 0, height, s.picture->data, s.picture->linesize);
    s.picture->pts = index;
    s.lastPictureIndex = index;
    if ((rc = Drain(s.container, s.video, s.videoStream, s.picture, s.packet)) < 0)
        return Fail("cannot write the pictures", rc);
    return true;
}

// Samples are cut into frames of the encoder's length. With 1024 per frame, 300 samples pending
// and 2000 arriving, two frames go out and 252 samples stay for the next call or Finish().
bool VideoEncoder::AddSound(std::span<const float> samples) {
    Impl& s = *impl_;
    if (!s.open || s.failed) return false;
    s.pendingSound.insert(s.pendingSound.end(), samples.begin(), samples.end());
    const size_t block = static_cast<size_t>(s.soundFrame->nb_samples);
    size_t used = 0;
    while (s.pendingSound.size() - used >= block) {
        int rc = Av().av_frame_make_writable(s.soundFrame);
        if (rc < 0) return Fail("cannot hold the sound", rc);
        std::copy_n(s.pendingSound.begin() + static_cast<std::ptrdiff_t>(used), block,
                    reinterpret_cast<float*>(s.soundFrame->data[0]));
        // Counted in samples, matching the 1/sampleRate time base.
        s.soundFrame->pts = s.soundSamplesWritten;
        s.soundSamplesWritten += static_cast<int64_t>(block);
        used += block;
        if ((rc = Drain(s.container, s.sound, s.soundStream, s.soundFrame, s.packet)) < 0)
            return Fail("cannot write the sound", rc);
    }
    s.pendingSound.erase(s.pendingSound.begin(), s.pendingSound.begin() + static_cast<std::ptrdiff_t>(used));
    return true;
}

bool VideoEncoder::Finish() {
    Impl& s = *impl_;
    if (!s.open || s.failed) return false;
    // The last partial block of sound, padded with silence.
    if (!s.pendingSound.empty()) {
        // AddSound() leaves less than one frame pending, so this cannot wrap below zero: 252 left
        // of 1024 gives 772 zeros, and AddSound() then sends exactly one frame.
        const size_t pad = static_cast<size_t>(s.soundFrame->nb_samples) - s.pendingSound.size();
        std::vector<float> silence(pad, 0.0f);
        if (!AddSound(silence)) return false;
    }
    // A null frame tells the encoder that no more input comes, so it releases what it still holds;
    // it takes no frames afterwards.
    int rc = Drain(s.container, s.video, s.videoStream, nullptr, s.packet);
    if (rc < 0) return Fail("cannot write the pictures", rc);
    if ((rc = Drain(s.container, s.sound, s.soundStream, nullptr, s.packet)) < 0)
        return Fail("cannot write the sound", rc);
    if ((rc = Av().av_write_trailer(s.container)) < 0) return Fail("cannot end the video", rc);
    // Pushes buffered bytes out so that a late write error, such as a full disk, shows in `error`
    // before the file is closed.
    Av().avio_flush(s.container->pb);
    if (s.container->pb->error < 0) return Fail("cannot end the video", s.container->pb->error);
    // Sets `pb` to null, so the destructor does not close it again.
    if ((rc = Av().avio_closep(&s.container->pb)) < 0) return Fail("cannot close the video", rc);
    s.open = false;
    return true;
}

}  // namespace platform
