#include "rutility/FFmpegLibrary.h"

#include <QLibrary>
#include <QStringList>
#include <QtDebug>
#include <array>

namespace {

// The major versions of the headers this was built with: the libraries of
// the same versions are the ones that fit.
QLibrary* openLibrary(const char* name, int major, QStringList* missing)
{
    auto* library = new QLibrary(QString::fromLatin1(name), major);
    if (!library->load()) {
        missing->append(library->errorString());
    }
    return library;
}

struct Loaded
{
    FFmpegApi api;
    bool ok = false;
    // Kept for the life of the process (the functions point into them), and
    // held here so that they stay reachable until it ends.
    std::array<QLibrary*, 5> libraries {};
};

Loaded load()
{
    Loaded loaded;
    QStringList missing;
    QLibrary* avutil = openLibrary("avutil", LIBAVUTIL_VERSION_MAJOR, &missing);
    QLibrary* swresample = openLibrary("swresample", LIBSWRESAMPLE_VERSION_MAJOR, &missing);
    QLibrary* swscale = openLibrary("swscale", LIBSWSCALE_VERSION_MAJOR, &missing);
    QLibrary* avcodec = openLibrary("avcodec", LIBAVCODEC_VERSION_MAJOR, &missing);
    QLibrary* avformat = openLibrary("avformat", LIBAVFORMAT_VERSION_MAJOR, &missing);
    loaded.libraries = { avutil, swresample, swscale, avcodec, avformat };
    if (missing.isEmpty()) {
#define PELTRA_FFMPEG_RESOLVE(library, name)                                                                           \
    loaded.api.name = reinterpret_cast<decltype(&::name)>(library->resolve(#name));                                    \
    if (!loaded.api.name) {                                                                                            \
        missing.append(QStringLiteral(#name));                                                                         \
    }
        PELTRA_FFMPEG_FUNCTIONS(PELTRA_FFMPEG_RESOLVE)
#undef PELTRA_FFMPEG_RESOLVE
    }
    loaded.ok = missing.isEmpty();
    if (!loaded.ok) {
        qWarning().noquote() << "FFmpeg could not be loaded; movies neither play nor convert:"
                             << missing.join(QStringLiteral("; "));
    }
    return loaded;
}

const Loaded& loaded()
{
    static const Loaded instance = load();
    return instance;
}

} // namespace

bool loadFFmpeg()
{
    return loaded().ok;
}

const FFmpegApi& ffmpeg()
{
    return loaded().api;
}
