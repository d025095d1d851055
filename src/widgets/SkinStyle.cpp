/*
 * Builds the path of a skin style sheet, reads the file as text and adds it to a widget, each step
 * using the one before.
 */
#include "widgets/SkinStyle.h"

#include <QFile>
#include <QWidget>

namespace peltra {

QString skinStyleSheetPath(const QString& fileName)
{
    return QString::fromLatin1(skinFolder()) + QStringLiteral("/qss/") + fileName;
}

QString readSkinStyleSheet(const QString& fileName, bool* ok)
{
    QFile file(skinStyleSheetPath(fileName));
    const bool opened = file.open(QIODevice::ReadOnly);
    if (ok) {
        *ok = opened;
    }
    if (!opened) {
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

void appendSkinStyleSheet(QWidget* widget, const QString& fileName)
{
    bool ok = false;
    const QString sheet = readSkinStyleSheet(fileName, &ok);
    if (ok) {
        // Comes after the widget's present rules, so it wins at equal specificity; a second call
        // appends the text again.
        widget->setStyleSheet(widget->styleSheet() + sheet);
    }
}

} // namespace peltra
