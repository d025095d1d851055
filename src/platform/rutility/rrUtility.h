#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// Small helpers of the utility library: pictures, system facts, numbers.
class rrUtility
{
public:
    // True when the file is a picture that can be loaded for a target of that size:
    // it exists, decodes, and neither side exceeds maxImageSide().
    static bool checkImageSize(const QString& path, const QSize& size);
    // The checked picture scaled to the size (smooth when bSmooth); null when not usable.
    static QPixmap checkImageSize(const QString& path, const QSize& size, bool bSmooth);
    static int maxImageSide() { return 8192; }

    // The picture scaled to the size with rounded corners; a radius of half the
    // width or more gives a round picture.
    static QPixmap generatePixmap(const QPixmap& source, const QSize& size, int radius);

    // Version texts of the program: first the full file version ("1.0.0.0"), second
    // the product version ("1.0.0").
    static void getFileVersionInfo(QString& fileVersion, QString& productVersion);
    // The operating system's name and version.
    static QString getWindowsVersion();
    // Hardware address of the first active network interface that is not loopback,
    // as "AA:BB:CC:DD:EE:FF"; empty when there is none.
    static QString GetMACAddress();
    // Free bytes of the volume that holds the path; a drive such as "C:" or "/:"
    // names the volume of the program's folder. 0 when unknown.
    static quint64 getDiskFreeSpace(const QString& drive);
    // Writes a file of that many bytes; bRemove deletes it again (a write test).
    static bool saveFile(const QString& path, qint64 size, bool bRemove);
    // Names of the files in a folder (no sub-folders), filtered by the name patterns.
    static QStringList getFileNames(const QString& folder, const QStringList& nameFilters = {});
    // A mainland mobile number: eleven digits starting with 1 and a second digit 3-9.
    static bool IsValidPhoneNumber(const QString& phone);
    // Compact number: below 10000 as it is, otherwise in units of ten thousand with one
    // decimal cut (not rounded) and "w": 124000 gives "12.4w", 120000 gives "12w".
    static QString createNumber(qint64 number);
    // Blocks the calling thread for the time.
    static void sleep(int msec);
};

// The picture cut to the rectangle's size with rounded corners of the radius (a radius
// of half the side or more gives a round picture); with bBorder a border of the width
// and colour is drawn along the edge.
QPixmap generatePixmap(const QPixmap& source, const QRect& rect, const int& radius, const bool& bBorder,
    int borderWidth, const QColor& borderColor);
// The picture scaled to the size with only its top corners rounded.
QPixmap generatePixmapTop(const QPixmap& source, const QSize& size, int radius);
