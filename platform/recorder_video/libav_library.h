#pragma once
// FFmpeg's libraries, opened when a video is first made or played rather than when the game starts:
// they and what they pull in are most of the libraries a start would otherwise map and relocate,
// for a feature most runs never use. The encoder and the player call FFmpeg through this table.
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "engine/core/opened_library.h"

namespace platform {

#define TRAMBOLT_LIBAV_FUNCTIONS(X)                                                                      \
    X(av_channel_layout_default) X(av_find_best_stream) X(av_frame_alloc) X(av_frame_free)               \
    X(av_frame_get_buffer) X(av_frame_make_writable) X(av_frame_unref) X(av_interleaved_write_frame)     \
    X(av_log_set_level) X(av_opt_set) X(av_packet_alloc) X(av_packet_free) X(av_packet_rescale_ts)       \
    X(av_packet_unref) X(av_read_frame) X(av_strerror) X(av_write_trailer) X(avcodec_alloc_context3)     \
    X(avcodec_find_encoder_by_name) X(avcodec_free_context) X(avcodec_open2)                             \
    X(avcodec_parameters_from_context) X(avcodec_parameters_to_context) X(avcodec_receive_frame)         \
    X(avcodec_receive_packet) X(avcodec_send_frame) X(avcodec_send_packet)                               \
    X(avformat_alloc_output_context2) X(avformat_close_input) X(avformat_find_stream_info)               \
    X(avformat_free_context) X(avformat_new_stream) X(avformat_open_input) X(avformat_write_header)       \
    X(avio_closep) X(avio_flush) X(avio_open) X(sws_freeContext) X(sws_getCachedContext) X(sws_getContext) \
    X(sws_scale)

/// FFmpeg's functions the recorder uses, each under its own name.
struct LibAv {
    TRAMBOLT_LIBAV_FUNCTIONS(TRAMBOLT_FUNCTION_POINTER)
};

/// The table, the libraries opened on the first call (later calls answer the first one's outcome);
/// null when a library or one of its functions is missing, `error` (when given) then saying which.
const LibAv* LoadLibAv(std::string* error = nullptr);
/// Whether LoadLibAv has opened the libraries (never opens them itself): what a destructor asks
/// before it frees what only an opened library can have made.
bool LibAvLoaded();
/// The table, for code reached only after LoadLibAv succeeded.
inline const LibAv& Av() { return *LoadLibAv(); }

}  // namespace platform
