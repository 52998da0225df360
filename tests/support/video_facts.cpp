/*
 * Decodes the picture stream of a video file from start to end and measures what comes out: the
 * count and size of the pictures, a mean red value for each, and the playing time of pictures and
 * sound. Packets are read one by one; picture packets pass through the decoder, the scaler and the
 * averaging, while sound packets are not decoded and count by their timestamps alone. The totals
 * hold only once the decoder has been flushed after the last packet.
 */
#include "tests/support/video_facts.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace test {

VideoFacts ReadVideoFacts(const std::filesystem::path& file) {
    VideoFacts facts;
    AVFormatContext* container = nullptr;
    if (avformat_open_input(&container, file.c_str(), nullptr, nullptr) < 0) {
        facts.error = "cannot open " + file.string();
        return facts;
    }
    avformat_find_stream_info(container, nullptr);
    const AVCodec* decoder = nullptr;
    const int video = av_find_best_stream(container, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    const int sound = av_find_best_stream(container, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (video < 0 || !decoder) {
        facts.error = "no pictures";
        avformat_close_input(&container);
        return facts;
    }
    AVStream* stream = container->streams[video];
    facts.codec = avcodec_get_name(stream->codecpar->codec_id);
    AVCodecContext* codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(codec, stream->codecpar);
    avcodec_open2(codec, decoder, nullptr);
    if (sound >= 0) facts.soundRate = container->streams[sound]->codecpar->sample_rate;

    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* scaler = nullptr;
    int64_t soundEnd = 0;
    double lastStart = 0, lastLength = 0;
    // One packet may yield no picture or several, so this takes pictures until the decoder wants
    // more input or is finished.
    auto receive = [&] {
        while (avcodec_receive_frame(codec, frame) == 0) {
            ++facts.pictures;
            facts.width = frame->width;
            facts.height = frame->height;
            // Timestamps count ticks of the stream's time base: 512 ticks at 1/15360 are 1/30 s.
            lastStart = static_cast<double>(frame->best_effort_timestamp) * av_q2d(stream->time_base);
            lastLength = static_cast<double>(frame->pkt_duration) * av_q2d(stream->time_base);
            scaler = sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                          frame->width, frame->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr,
                                          nullptr);
            std::vector<uint8_t> rgba(static_cast<size_t>(frame->width) * frame->height * 4);
            uint8_t* target[1] = {rgba.data()};
            const int stride[1] = {frame->width * 4};
            sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, target, stride);
            double red = 0;
            for (size_t i = 0; i < rgba.size(); i += 4) red += rgba[i];
            facts.redAt.push_back(red / static_cast<double>(rgba.size() / 4));
            av_frame_unref(frame);
        }
    };
    while (av_read_frame(container, packet) >= 0) {
        if (packet->stream_index == video) {
            avcodec_send_packet(codec, packet);
            receive();
        } else if (packet->stream_index == sound) {
            soundEnd = std::max(soundEnd, packet->pts + packet->duration);
        }
        av_packet_unref(packet);
    }
    // The null packet starts draining: the decoder gives out the pictures it held back for
    // reordering, which would otherwise be missing from the count and the length.
    avcodec_send_packet(codec, nullptr);
    receive();
    facts.seconds = lastStart + lastLength;
    if (sound >= 0) {
        AVStream* s = container->streams[sound];
        // A start of 1024 and an end of 49024 at 1/48000 make 1 s; an unset start counts as 0.
        facts.soundSeconds = static_cast<double>(soundEnd - (s->start_time == AV_NOPTS_VALUE ? 0 : s->start_time)) *
                             av_q2d(s->time_base);
    }
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&container);
    return facts;
}

}  // namespace test
