#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QVector>

// What to draw: the text first, then the logo put in the middle (empty: none).
struct QRCodeInfo
{
    QString text;
    QString logoPath;
    int size = 240; // side of the image in pixels
    int margin = 2; // quiet zone in modules
    QColor foreground = Qt::black;
    QColor background = Qt::white;
};

class QRCodeTool
{
public:
    // The square QR code of the text (UTF-8, error correction M, or H with a logo);
    // a null image when the text cannot be encoded.
    QImage createSquareQrCode(const QRCodeInfo& info) const;
    // The module matrix of a text (row by row, true for dark); empty when not encodable.
    static QVector<QVector<bool>> moduleMatrix(const QString& text, bool highCorrection);
};
