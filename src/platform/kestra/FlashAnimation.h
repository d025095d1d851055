// An animation the Flash view plays: frames drawn one after another on a
// canvas, each at its own offset, at a fixed interval.
//
// On disk an animation is a folder holding either
// - a sprite sheet "<name>.json" or "sheet.json" (the sheet the movie
//   frames of VideoMovieUtils come with is one):
//     {
//       "interval": 40,                // milliseconds per frame (default 40)
//       "width": 400, "height": 300,   // canvas size (default: the first frame's size)
//       "frames": [
//         {"file": "0000.rgba", "x": 0, "y": 0, "w": 100, "h": 80},
//         ...
//       ]
//     }
//   where a file ending in ".rgba" or ".raw" holds w x h pixels of 4 bytes
//   (red, green, blue, alpha, not premultiplied, rows back to back), and any
//   other file is a picture (PNG, JPEG, ...) whose own size is used when "w"
//   and "h" are left out ("width" and "height" are read as well); file names
//   are relative to the folder and must stay inside it;
// - or, without a description, the folder's picture files, played in the
//   natural order of their names ("2.png" before "10.png") at the default interval.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>

namespace kestra {

struct FlashFrame
{
    QString path; // absolute
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool raw = false;
};

class FlashAnimation
{
public:
    static constexpr int kDefaultIntervalMs = 40;

    // Finds and checks the animation called name in folder. On failure the
    // error says why (missing folder, broken description, missing frame, ...).
    static bool load(const QString& folder, const QString& name, FlashAnimation* out, QString* error);
    static bool loadDescription(const QString& jsonPath, FlashAnimation* out, QString* error);

    // Writes the description: frame paths relative to the description's folder.
    bool save(const QString& jsonPath, QString* error = nullptr) const;

    // One frame's pixels at its own size; a null image (and the error) when
    // the file can't be read or doesn't hold what the description says.
    // Decoded once per version of the file and shared (FlashFrameCache).
    QImage frameImage(int index, QString* error = nullptr) const;

    bool isValid() const { return !frames.isEmpty() && canvas.isValid() && intervalMs > 0; }

    QString name;
    QString folder;
    QSize canvas;
    int intervalMs = kDefaultIntervalMs;
    QVector<FlashFrame> frames;
};

} // namespace kestra
