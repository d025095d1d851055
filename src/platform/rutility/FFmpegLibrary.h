// FFmpeg's libraries, loaded on their first use instead of with the program:
// with the codecs, devices and protocols they pull in they are about ninety
// shared libraries, and loading them cost the start of the program more than
// everything else before its first window. Code that decodes or encodes
// calls loadFFmpeg() once and then the functions through ffmpeg().
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

// Every FFmpeg function the program calls, with the library that has it.
#define PELTRA_FFMPEG_FUNCTIONS(F)                                                                                     \
    F(avutil, av_channel_layout_copy)                                                                                  \
    F(avutil, av_channel_layout_default)                                                                               \
    F(avutil, av_channel_layout_uninit)                                                                                \
    F(avutil, av_dict_free)                                                                                            \
    F(avutil, av_dict_set)                                                                                             \
    F(avutil, av_frame_alloc)                                                                                          \
    F(avutil, av_frame_free)                                                                                           \
    F(avutil, av_frame_get_buffer)                                                                                     \
    F(avutil, av_frame_make_writable)                                                                                  \
    F(avutil, av_frame_unref)                                                                                          \
    F(avutil, av_free)                                                                                                 \
    F(avutil, av_freep)                                                                                                \
    F(avutil, av_image_fill_arrays)                                                                                    \
    F(avutil, av_image_get_buffer_size)                                                                                \
    F(avutil, av_malloc)                                                                                               \
    F(avutil, av_samples_get_buffer_size)                                                                              \
    F(avcodec, av_packet_alloc)                                                                                        \
    F(avcodec, av_packet_free)                                                                                         \
    F(avcodec, av_packet_rescale_ts)                                                                                   \
    F(avcodec, av_packet_unref)                                                                                        \
    F(avcodec, avcodec_alloc_context3)                                                                                 \
    F(avcodec, avcodec_find_decoder)                                                                                   \
    F(avcodec, avcodec_find_encoder)                                                                                   \
    F(avcodec, avcodec_flush_buffers)                                                                                  \
    F(avcodec, avcodec_free_context)                                                                                   \
    F(avcodec, avcodec_open2)                                                                                          \
    F(avcodec, avcodec_parameters_from_context)                                                                        \
    F(avcodec, avcodec_parameters_to_context)                                                                          \
    F(avcodec, avcodec_receive_frame)                                                                                  \
    F(avcodec, avcodec_receive_packet)                                                                                 \
    F(avcodec, avcodec_send_frame)                                                                                     \
    F(avcodec, avcodec_send_packet)                                                                                    \
    F(avformat, av_find_best_stream)                                                                                   \
    F(avformat, av_interleaved_write_frame)                                                                            \
    F(avformat, av_read_frame)                                                                                         \
    F(avformat, av_seek_frame)                                                                                         \
    F(avformat, av_write_trailer)                                                                                      \
    F(avformat, avformat_alloc_context)                                                                                \
    F(avformat, avformat_alloc_output_context2)                                                                        \
    F(avformat, avformat_close_input)                                                                                  \
    F(avformat, avformat_find_stream_info)                                                                             \
    F(avformat, avformat_free_context)                                                                                 \
    F(avformat, avformat_network_init)                                                                                 \
    F(avformat, avformat_new_stream)                                                                                   \
    F(avformat, avformat_open_input)                                                                                   \
    F(avformat, avformat_write_header)                                                                                 \
    F(avformat, avio_close_dyn_buf)                                                                                    \
    F(avformat, avio_open_dyn_buf)                                                                                     \
    F(swresample, swr_alloc_set_opts2)                                                                                 \
    F(swresample, swr_convert)                                                                                         \
    F(swresample, swr_free)                                                                                            \
    F(swresample, swr_init)                                                                                            \
    F(swscale, sws_freeContext)                                                                                        \
    F(swscale, sws_getCachedContext)                                                                                   \
    F(swscale, sws_getContext)                                                                                         \
    F(swscale, sws_scale)

// A table of function pointers, one for each entry of the list above and named like the function
// it stands for, so a call reads ffmpeg().av_frame_alloc(). load() in FFmpegLibrary.cpp fills the
// one shared table on first use, and callers get it as a const reference. The pointers stay valid
// until the process ends because the libraries behind them are not unloaded. If one of the five
// libraries fails to open, no lookup is tried and every member stays null. If a single function is
// missing, its member is null while the others are set, yet loadFFmpeg() still answers false.
struct FFmpegApi
{
// Turns an entry into a member whose type comes from FFmpeg's own header: F(avutil,
// av_frame_alloc) becomes a pointer to a function taking nothing and returning AVFrame*, so a
// signature that changes in the headers changes here too. decltype does not evaluate its operand,
// so naming the function creates no link-time need for its library. The leading :: is required
// because the member has the same name as the global function and the type must come from the
// global one. The library column is unused here; load() uses it as the name of its local QLibrary
// pointer, so it must match one of those variables.
#define PELTRA_FFMPEG_MEMBER(library, name) decltype(&::name) name = nullptr;
    // The same list is expanded here for the members and in load() for the lookups, so one new
    // line in it both declares a pointer and resolves it; the header declaring the function must
    // be included above. The order of the entries does not matter to the lookup. Each entry is a
    // requirement, not an option: if the loaded library lacks that one function, loadFFmpeg()
    // answers false and callers must do without FFmpeg altogether. A library function called
    // directly instead of through this table would need its library at link time, which loading on
    // first use avoids.
    PELTRA_FFMPEG_FUNCTIONS(PELTRA_FFMPEG_MEMBER)
#undef PELTRA_FFMPEG_MEMBER
};

// Loads the libraries on the first call, from any thread; later calls answer
// at once. False when a library or a function is missing (the log says which,
// once): the caller then fails as on a file it can't read.
bool loadFFmpeg();

// The functions; only after loadFFmpeg() answered true.
const FFmpegApi& ffmpeg();
