#pragma once

#include <QObject>
#include <QString>
#include <QVector>
#include <functional>

// Turns a movie animation (an MP4 file, or an animated WebP) into frame files and a
// sprite sheet that the movie view paints frame by frame.
//
// Frame files are raw pixels: width x height x 4 bytes, red, green, blue, alpha (not
// premultiplied), row after row. The sheet is kept as "sheet.json" (or "sheet_trim.json")
// beside the frames in the movie's frame folder.
namespace VideoMovieUtils {

struct SpriteFrameVo
{
    int x = 0; // offset inside the canvas
    int y = 0;
    int width = 0;
    int height = 0;
    QString path; // the frame's pixel file
};

struct SpriteSheetVo
{
    SpriteSheetVo() = default;
    ~SpriteSheetVo();
    SpriteSheetVo(const SpriteSheetVo&) = delete;
    SpriteSheetVo& operator=(const SpriteSheetVo&) = delete;

    // A deep copy that the receiver owns.
    SpriteSheetVo* clone() const;

    QVector<SpriteFrameVo*> frames; // owned
    int interval = 40; // milliseconds per frame
    int width = 0; // canvas size
    int height = 0;
};

// The folder that holds a movie file's frames: the file path without its suffix, plus "/".
QString getSaveFolderFromFilePath(const QString& filePath);

// Reads the sprite sheet of a frame folder. bTrim selects the sheet whose frames were
// cut to their visible (not fully transparent) area. True and a new sheet in *sheet
// (owned by the caller) when the sheet and all its frame files are there.
bool getSpriteSheet(const QString& folder, SpriteSheetVo** sheet, bool bTrim);

// Decodes the movie off the GUI thread ("mp42png": FFmpeg; "webp2png": Qt's WebP image
// plugin), writes the frames and the sheet into the folder and calls the callback on the
// context's thread with a new sheet (owned by the receiver), or with nullptr on failure.
// When the context is destroyed first, the callback is not called and the sheet is freed.
void convertMovieFileToPngs(QObject* context, const QString& kind, const QString& filePath, const QString& saveFolder,
    bool bTrim, std::function<void(SpriteSheetVo*)> callback);

// The same work done on the calling thread; returns the new sheet or nullptr.
SpriteSheetVo* convertMovieFile(
    const QString& kind, const QString& filePath, const QString& saveFolder, bool bTrim, QString* error = nullptr);

// Limits that keep a hostile file from filling the disk or the memory.
constexpr int kMaxFrames = 600;
constexpr int kMaxSide = 2048;

} // namespace VideoMovieUtils
