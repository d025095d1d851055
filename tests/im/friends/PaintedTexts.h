// A paint device that keeps what a delegate draws instead of pixels: every
// text with its pen colour and place, every picture's target rectangle and
// every path's bounds, in drawing order. Rows are checked by what they show.
#pragma once

#include <QColor>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QStringList>
#include <QVector>

namespace peltra::test {

// One run of text as the paint engine received it. The place is already in device coordinates, and
// the colour is the pen's at the moment of drawing, so later pen changes don't alter it.
struct PaintedText
{
    QString text;
    QPointF at;
    QColor colour;
};

class PaintRecordingEngine : public QPaintEngine
{
public:
    // Claiming all features makes QPainter hand primitives over without emulating any of them.
    // Coordinates then arrive untransformed, which is why the draw methods map them through the
    // painter's transform themselves.
    PaintRecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    { }

    // Nothing is cleared here, so a second painter on the same device appends to the records of
    // the first.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override { }
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { pictures.append(mapped(r)); }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        pictures.append(mapped(r));
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        // A single drawText call can arrive as several items, for example where the script
        // changes, so texts should be joined before they are compared.
        texts.append({ item.text(), painter()->transform().map(p), painter()->pen().color() });
    }
    void drawPath(const QPainterPath& path) override { paths.append(mapped(path.boundingRect())); }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { }
    void drawRects(const QRectF*, int) override { }
    void drawRects(const QRect*, int) override { }
    void drawLines(const QLineF*, int) override { }
    void drawLines(const QLine*, int) override { }
    // With path support claimed, the base class would turn an ellipse into drawPath; the empty
    // override keeps ellipses out of the recorded paths.
    void drawEllipse(const QRectF&) override { }
    void drawEllipse(const QRect&) override { }
    void drawPoints(const QPointF*, int) override { }
    void drawPoints(const QPoint*, int) override { }
    void drawTiledPixmap(const QRectF& r, const QPixmap&, const QPointF&) override { pictures.append(mapped(r)); }

    QVector<PaintedText> texts;
    QVector<QRectF> pictures;
    QVector<QRectF> paths;

private:
    // Needs an active painter, so it may be called just from within a draw call. Under rotation
    // the result is the bounding rectangle of the turned one.
    QRectF mapped(const QRectF& r) const { return painter()->transform().mapRect(r); }
};

class PaintRecorder : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }

    const QVector<PaintedText>& texts() const { return m_engine.texts; }
    const QVector<QRectF>& pictures() const { return m_engine.pictures; }
    const QVector<QRectF>& paths() const { return m_engine.paths; }
    // The texts in one colour, joined in drawing order.
    QString joined(const QColor& colour) const
    {
        QString all;
        for (const PaintedText& t : m_engine.texts) {
            if (t.colour == colour) {
                all += t.text;
            }
        }
        return all;
    }
    QStringList all() const
    {
        QStringList list;
        for (const PaintedText& t : m_engine.texts) {
            list << t.text;
        }
        return list;
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        // The sizes agree with each other at 96 dpi: 800 / 96 * 25.4 is about 212 mm, and 200 / 96
        // * 25.4 about 53 mm.
        case PdmWidth:
            return 800;
        case PdmHeight:
            return 200;
        case PdmWidthMM:
            return 212;
        case PdmHeightMM:
            return 53;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this value by the same scale, which gives a ratio of 1.
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    // Mutable because paintEngine() is const but has to return a pointer through which the painter
    // can change the engine.
    mutable PaintRecordingEngine m_engine;
};

} // namespace peltra::test
