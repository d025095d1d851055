// Stands in for the Windows calls behind the system helpers (OS version, drive free space, MAC address) with portable
// Qt ones.
#include "rrUtility.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkInterface>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>

namespace {
// Caps the radius at half the shorter side, so an oversized radius gives a full round end: a
// 100x40 area with radius 50 gets 20.
QPainterPath roundedPath(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    const qreal r = qMin<qreal>(radius, qMin(rect.width(), rect.height()) / 2.0);
    path.addRoundedRect(rect, r, r);
    return path;
}

// Falls back to 1.0.0 when the application has no version set, so callers always get a text to
// build on.
QString programVersion()
{
    QString v = QCoreApplication::applicationVersion();
    if (v.isEmpty()) {
        v = QStringLiteral("1.0.0");
    }
    return v;
}
} // namespace

// The target size plays no part in the answer; only the file and maxImageSide() count.
bool rrUtility::checkImageSize(const QString& path, const QSize& size)
{
    Q_UNUSED(size)
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return false;
    }
    QImageReader reader(path);
    if (!reader.canRead()) {
        return false;
    }
    // Read from the image header where the format allows it, so an oversized picture is turned
    // down without decoding its pixels.
    const QSize actual = reader.size();
    if (actual.isValid()) {
        return actual.width() > 0 && actual.height() > 0 && actual.width() <= maxImageSide()
            && actual.height() <= maxImageSide();
    }
    // Formats that do not tell their size before decoding.
    const QImage image = reader.read();
    return !image.isNull() && image.width() <= maxImageSide() && image.height() <= maxImageSide();
}

// Stretches to exactly the given size without keeping the aspect ratio. An empty or invalid size
// gives a null pixmap.
QPixmap rrUtility::checkImageSize(const QString& path, const QSize& size, bool bSmooth)
{
    if (!checkImageSize(path, size)) {
        return QPixmap();
    }
    QPixmap pixmap(path);
    // The check above may have passed on the header alone, so the load itself can still fail here.
    if (pixmap.isNull() || !size.isValid() || size.isEmpty()) {
        return QPixmap();
    }
    return pixmap.scaled(size, Qt::IgnoreAspectRatio, bSmooth ? Qt::SmoothTransformation : Qt::FastTransformation);
}

// Stretches the whole source over the target, so a different aspect ratio distorts it. A null
// source or empty size gives a null pixmap.
QPixmap rrUtility::generatePixmap(const QPixmap& source, const QSize& size, int radius)
{
    if (source.isNull() || size.isEmpty()) {
        return QPixmap();
    }
    QPixmap out(size);
    // A new QPixmap has undefined pixels; without the fill, the corners outside the clip would
    // show them.
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setClipPath(roundedPath(QRectF(QPointF(0, 0), QSizeF(size)), radius));
    painter.drawPixmap(QRect(QPoint(0, 0), size), source);
    return out;
}

void rrUtility::getFileVersionInfo(QString& fileVersion, QString& productVersion)
{
    productVersion = programVersion();
    fileVersion = productVersion.count(QLatin1Char('.')) >= 3 ? productVersion : productVersion + QStringLiteral(".0");
}

QString rrUtility::getWindowsVersion()
{
    return QStringLiteral("%1 (%2 %3)")
        .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion());
}

// Takes the first match in the order Qt lists the interfaces, so the result can change when
// adapters go up or down. An all-zero address counts as none.
QString rrUtility::GetMACAddress()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        const auto flags = iface.flags();
        if (!(flags & QNetworkInterface::IsUp) || (flags & QNetworkInterface::IsLoopBack)) {
            continue;
        }
        const QString mac = iface.hardwareAddress();
        if (!mac.isEmpty() && mac != QLatin1String("00:00:00:00:00:00")) {
            return mac.toUpper();
        }
    }
    return QString();
}

quint64 rrUtility::getDiskFreeSpace(const QString& drive)
{
    QString path = drive;
    // A Windows-style drive ("C:", "/:") stands for the volume of the program's folder.
    if (path.size() == 2 && path.at(1) == QLatin1Char(':')) {
        // applicationDirPath() needs an application object; before one exists the current folder
        // is used.
        path = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    }
    if (path.isEmpty()) {
        path = QDir::currentPath();
    }
    QStorageInfo storage(path);
    if (!storage.isValid()) {
        return 0;
    }
    // bytesAvailable() is what the current user may use, and can be negative when unknown. The
    // clamp must come before the cast, or -1 would turn into a huge free space.
    return quint64(qMax<qint64>(0, storage.bytesAvailable()));
}

// Fills the file with zero bytes in blocks of 64 KiB: 150000 bytes go out as 65536, 65536 and
// 18928. A size of zero or less makes an empty file. Existing content at the path is lost, and
// with bRemove the file is deleted whether or not the writing succeeded.
bool rrUtility::saveFile(const QString& path, qint64 size, bool bRemove)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    const QByteArray block(64 * 1024, '\0');
    qint64 left = qMax<qint64>(0, size);
    bool ok = true;
    while (left > 0 && ok) {
        const qint64 n = qMin<qint64>(left, block.size());
        ok = file.write(block.constData(), n) == n;
        left -= n;
    }
    // QFile buffers writes, so a full disk may show only at the flush. It stands first in the
    // condition so that it runs even after a failed write.
    ok = file.flush() && ok;
    // Closed before the removal, since Windows does not normally delete an open file.
    file.close();
    if (bRemove) {
        QFile::remove(path);
    }
    return ok;
}

// Sorted by name; an empty filter list lets all files through.
QStringList rrUtility::getFileNames(const QString& folder, const QStringList& nameFilters)
{
    return QDir(folder).entryList(nameFilters, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

// Blanks around the number are ignored, but blanks or dashes inside it make it invalid, as does a
// country prefix.
bool rrUtility::IsValidPhoneNumber(const QString& phone)
{
    static const QRegularExpression re(QStringLiteral("^1[3-9]\\d{9}$"));
    return re.match(phone.trimmed()).hasMatch();
}

// The sign is taken off first so that the division works on the amount: -124000 gives 12 whole and
// 4 tenths, then "-12.4w". 10999 gives "1w" because its tenth is 0.
QString rrUtility::createNumber(qint64 number)
{
    if (number < 10000 && number > -10000) {
        return QString::number(number);
    }
    const bool negative = number < 0;
    const qint64 n = negative ? -number : number;
    const qint64 whole = n / 10000;
    const qint64 tenth = (n % 10000) / 1000;
    QString text = QString::number(whole);
    if (tenth != 0) {
        text += QLatin1Char('.') + QString::number(tenth);
    }
    return (negative ? QStringLiteral("-") : QString()) + text + QLatin1Char('w');
}

// Zero or less returns at once; a negative value cast to unsigned would wait for a very long time.
// On the GUI thread this stops event handling meanwhile.
void rrUtility::sleep(int msec)
{
    if (msec > 0) {
        QThread::msleep(static_cast<unsigned long>(msec));
    }
}

// Uses only the rectangle's size, not its position, and stretches the source to it.
QPixmap generatePixmap(const QPixmap& source, const QRect& rect, const int& radius, const bool& bBorder,
    int borderWidth, const QColor& borderColor)
{
    if (source.isNull() || rect.isEmpty()) {
        return QPixmap();
    }
    const QSize size = rect.size();
    QPixmap out(size);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    painter.setClipPath(roundedPath(area, radius));
    painter.drawPixmap(area.toRect(), source);
    if (bBorder && borderWidth > 0) {
        // The clip follows the outer edge and would cut into the smooth rim of the border, so it
        // is lifted first.
        painter.setClipping(false);
        QPen pen(borderColor);
        pen.setWidth(borderWidth);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const qreal half = borderWidth / 2.0;
        // A pen paints half its width on either side of the path. Moving the path inwards by that
        // half keeps the border inside the picture: width 4 and radius 10 give an inset of 2 and a
        // radius of 8.
        painter.drawPath(roundedPath(area.adjusted(half, half, -half, -half), radius - half));
    }
    return out;
}

QPixmap generatePixmapTop(const QPixmap& source, const QSize& size, int radius)
{
    if (source.isNull() || size.isEmpty()) {
        return QPixmap();
    }
    QPixmap out(size);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    const qreal r = qMin<qreal>(radius, qMin(area.width(), area.height()) / 2.0);
    QPainterPath path;
    path.addRoundedRect(area, r, r);
    path.addRect(QRectF(0, area.height() / 2.0, area.width(), area.height() / 2.0)); // square bottom corners
    // The rectangle overlaps the lower half of the rounded one. The default odd-even rule would
    // leave that overlap unfilled; winding joins both into one area.
    path.setFillRule(Qt::WindingFill);
    painter.setClipPath(path.simplified());
    painter.drawPixmap(area.toRect(), source);
    return out;
}
