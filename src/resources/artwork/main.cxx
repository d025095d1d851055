// Usage: peltra_artwork <output folder> <world folder>
// Writes the pictures under <output>/app/ and <output>/world/, the skin
// folder's animations under <output>/ui/, and the two
// resource lists <output>/artwork.qrc (prefix "/") and
// <output>/world_artwork.qrc (prefix "/world") that name them.
#include "Artwork.hxx"

#include <QLinearGradient>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <QtMath>

#include <cstdio>
#include <cstdlib>

namespace art {

namespace {

// Set once in main before the first drawer runs; every path written afterwards is built on it.
QString g_root;
QStringList g_app;
QStringList g_world;
// Names in this list go into no resource list. It serves the check for repeated names in add().
QStringList g_skin;
// A failure sets this flag and the run goes on, so one run can report several problems. main turns
// it into the exit code.
bool g_failed = false;

// Missing folders are made first; if that fails, opening the file fails too and is reported. A
// write that stores fewer bytes than given also counts as a failure.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "peltra_artwork: cannot write %s\n", qPrintable(path));
        g_failed = true;
    }
}

// A quality of -1 leaves the choice to Qt's writer for the format. On failure the flag is set and
// the bytes gathered so far are returned.
QByteArray encode(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality)) {
        std::fprintf(stderr, "peltra_artwork: cannot encode %s\n", format);
        g_failed = true;
    }
    return bytes;
}

void add(QStringList& list, const QString& name)
{
    // Two pictures of one name would overwrite each other on disk, so a repeat fails the run,
    // although the name is still listed and the file still written.
    if (list.contains(name)) {
        std::fprintf(stderr, "peltra_artwork: %s drawn twice\n", qPrintable(name));
        g_failed = true;
    }
    list.append(name);
}

void writeQrc(const QString& file, const QString& prefix, const QString& folder, QStringList names)
{
    // Sorting the copied list makes the output independent of the order in which the drawers ran.
    // Names go in as they stand, so they must be free of characters special to XML.
    names.sort();
    QByteArray qrc = "<RCC>\n  <qresource prefix=\"" + prefix.toUtf8() + "\">\n";
    for (const QString& name : names) {
        qrc += "    <file alias=\"" + name.toUtf8() + "\">" + folder.toUtf8() + '/' + name.toUtf8() + "</file>\n";
    }
    qrc += "  </qresource>\n</RCC>\n";
    writeFile(g_root + QLatin1Char('/') + file, qrc);
}

} // namespace

QImage canvas(int w, int h, QColor fill)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the fill is needed even where the ground is to be
    // transparent.
    image.fill(fill);
    return image;
}

void saveBytes(const QByteArray& bytes, const QString& name)
{
    add(g_app, name);
    writeFile(g_root + QStringLiteral("/app/") + name, bytes);
}

void save(const QImage& image, const QString& name)
{
    // Only the ico suffix selects another coder. Every other name gets PNG data whatever its
    // suffix, so JPEG files have to go through saveJpeg.
    const QString suffix = QFileInfo(name).suffix().toLower();
    saveBytes(encode(image, suffix == QLatin1String("ico") ? "ICO" : "PNG"), name);
}

void saveJpeg(const QImage& image, const QString& name, int quality)
{
    // JPEG has no alpha channel, so the picture is brought to an opaque format first.
    saveBytes(encode(image.convertToFormat(QImage::Format_RGB32), "JPG", quality), name);
}

void saveWorldBytes(const QByteArray& bytes, const QString& path)
{
    add(g_world, path);
    writeFile(g_root + QStringLiteral("/world/") + path, bytes);
}

void saveSkinBytes(const QByteArray& bytes, const QString& path)
{
    add(g_skin, path);
    writeFile(g_root + QStringLiteral("/ui/") + path, bytes);
}

void saveWorld(const QImage& image, const QString& path)
{
    saveWorldBytes(encode(image, "PNG"), path);
}

void begin(QPainter& p, QImage& image)
{
    // Starting a painter resets its settings, so the hints must be set for each picture. The
    // caller has to end the painter.
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

void cross(QPainter& p, QRectF r, QColor c, qreal width)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

void heart(QPainter& p, QRectF r, QColor c)
{
    // Two mirrored curves run from the foot at 0.9 of the height to the notch at 0.28 and back.
    // Some control points lie outside r, but the curves stay inside it. The painter is left
    // without a pen and with c as its brush.
    QPainterPath path;
    const qreal w = r.width(), h = r.height();
    path.moveTo(r.left() + w / 2, r.top() + h * 0.9);
    path.cubicTo(r.left() - w * 0.1, r.top() + h * 0.45, r.left() + w * 0.15, r.top() - h * 0.05, r.left() + w / 2,
        r.top() + h * 0.28);
    path.cubicTo(r.left() + w * 0.85, r.top() - h * 0.05, r.left() + w * 1.1, r.top() + h * 0.45, r.left() + w / 2,
        r.top() + h * 0.9);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
}

QPainterPath star(QPointF centre, qreal outer, qreal inner, int points)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const qreal r = i % 2 ? inner : outer;
        // The first corner points straight up and the others follow at equal steps, outer and
        // inner in turn. Five points give ten corners, 36 degrees apart.
        const qreal a = -M_PI / 2 + i * M_PI / points;
        const QPointF pt(centre.x() + r * qCos(a), centre.y() + r * qSin(a));
        i ? path.lineTo(pt) : path.moveTo(pt);
    }
    path.closeSubpath();
    return path;
}

QFont font(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    // The size is in pixels, so the letters do not change with the screen's resolution. It must be
    // above zero.
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void text(QPainter& p, const QRectF& r, const QString& s, const QFont& f, QColor c)
{
    QPainterPath path;
    path.addText(0, 0, f, s);
    // The text is centred by the bounds of its outlines, not by the font's line height. It is
    // neither wrapped, shrunk nor clipped, so a long string runs out of r on both sides.
    const QRectF box = path.boundingRect();
    path.translate(r.center() - box.center());
    p.fillPath(path, c);
}

QImage roundedPlate(int w, int h, qreal radius, const QColor& top, const QColor& bottom, const QColor& edge,
    qreal edgeWidth, qreal inset)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setPen(QPen(edge, edgeWidth));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(inset, inset, w - 2 * inset, h - 2 * inset), radius, radius);
    p.end();
    return img;
}

QImage greyed(const QImage& image)
{
    // Grey is computed from colours that are not multiplied by alpha, so the picture is converted
    // first. The alpha is kept, and the result stays in this format.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int g = qGray(line[x]);
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return out;
}

} // namespace art

int main(int argc, char* argv[])
{
    // Qt needs the application object before fonts can be used, and nearly every drawer writes
    // text.
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: peltra_artwork <output folder> <world folder>\n");
        return 2;
    }
    art::g_root = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    art::widgetArtwork();
    art::appArtwork();
    art::voteArtwork();
    art::panelArtwork();
    art::kidsAArtwork();
    art::kidsBArtwork();
    art::kidsDArtwork();
    art::kidsCArtwork();
    art::micArtwork();
    art::chatArtwork();
    art::voiceArtwork();
    art::chatPanelArtwork();
    art::noticesArtwork();
    art::hornArtwork();
    art::prankArtwork();
    art::prankMenuArtwork();
    art::stampArtwork();
    art::dragonArtwork();
    art::loveArtwork();
    art::pkSwitchArtwork();
    art::pkBattleArtwork();
    art::rainArtwork();
    art::redPacketArtwork();
    art::giftPopupsArtwork();
    art::giftCellArtwork();
    art::giftPanelArtwork();
    art::reportArtwork();
    art::imArtwork();
    art::audienceArtwork();
    art::homeArtwork();
    art::nobleGridArtwork();
    art::worldArtwork(QString::fromLocal8Bit(argv[2]));
    art::movieArtwork(QString::fromLocal8Bit(argv[2]));
    art::localFlashArtwork();
    art::funLevelArtwork();
    art::imCardArtwork();
    art::imCardWorldArtwork(QString::fromLocal8Bit(argv[2]));
    art::decorationArtwork();
    // The lists are complete only after the last drawer, so a new drawer must be called above this
    // point.
    art::writeQrc(QStringLiteral("artwork.qrc"), QStringLiteral("/"), QStringLiteral("app"), art::g_app);
    art::writeQrc(QStringLiteral("world_artwork.qrc"), QStringLiteral("/world"), QStringLiteral("world"), art::g_world);
    return art::g_failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
