/*
 * Encodes a text with libqrencode into a matrix of dark and light modules, then paints that matrix
 * as squares on an image, with an optional logo over the middle. Asking for a logo also raises the
 * error correction, even if the logo file then fails to load.
 */
#include "QRCodeTool.h"

#include <QPainter>
#include <qrencode.h>

QVector<QVector<bool>> QRCodeTool::moduleMatrix(const QString& text, bool highCorrection)
{
    QVector<QVector<bool>> matrix;
    const QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty()) {
        return matrix;
    }
    // Version 0 lets the library choose the smallest symbol that fits; null means the text could
    // not be encoded.
    QRcode* code = QRcode_encodeString(utf8.constData(), 0, highCorrection ? QR_ECLEVEL_H : QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code) {
        return matrix;
    }
    matrix.resize(code->width);
    for (int y = 0; y < code->width; ++y) {
        matrix[y].resize(code->width);
        for (int x = 0; x < code->width; ++x) {
            // The lowest bit of each byte tells dark from light; the other bits are flags.
            matrix[y][x] = code->data[y * code->width + x] & 1;
        }
    }
    QRcode_free(code);
    return matrix;
}

QImage QRCodeTool::createSquareQrCode(const QRCodeInfo& info) const
{
    const bool withLogo = !info.logoPath.isEmpty();
    const QVector<QVector<bool>> matrix = moduleMatrix(info.text, withLogo);
    if (matrix.isEmpty() || info.size <= 0) {
        return QImage();
    }
    const int modules = matrix.size() + 2 * qMax(0, info.margin);
    // Whole pixels per module keep every module the same size; the rest is quiet zone.
    const int scale = qMax(1, info.size / modules);
    // With 21 modules, margin 2 and size 240, scale is 240 / 25 = 9 and offset (240 - 189) / 2 =
    // 25. With size 20, scale stays 1 and the image grows to 25.
    const int side = qMax(info.size, modules * scale);
    const int offset = (side - matrix.size() * scale) / 2;

    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(info.background);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(info.foreground);
    for (int y = 0; y < matrix.size(); ++y) {
        for (int x = 0; x < matrix.size(); ++x) {
            if (matrix[y][x]) {
                painter.drawRect(offset + x * scale, offset + y * scale, scale, scale);
            }
        }
    }
    if (withLogo) {
        const QImage logo(info.logoPath);
        if (!logo.isNull()) {
            // At most a fifth of the code: error correction H restores what it hides.
            const int logoSide = matrix.size() * scale / 5;
            const QRect box((side - logoSide) / 2, (side - logoSide) / 2, logoSide, logoSide);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setBrush(info.background);
            painter.drawRect(box.adjusted(-2, -2, 2, 2));
            painter.drawImage(box, logo.scaled(box.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    }
    return image;
}
