#include "RPinYin.h"

#include <QCollator>
#include <QLocale>
#include <QMutex>

namespace {
// The first character, in pinyin collation order, of each initial letter's readings.
// A Chinese character belongs to the last letter whose first character does not sort
// after it. (No reading starts with I, U or V.)
const char kLetters[] = "ABCDEFGHJKLMNOPQRSTWXYZ";

const QString& boundaries()
{
    static const QString b = QString::fromUtf8("阿八嚓咑妸发旮哈讥咔垃呣拏噢妑七呥仨它穵夕丫帀");
    return b;
}

bool isHan(uint ucs4)
{
    return (ucs4 >= 0x4E00 && ucs4 <= 0x9FFF) || (ucs4 >= 0x3400 && ucs4 <= 0x4DBF)
        || (ucs4 >= 0x20000 && ucs4 <= 0x2EBEF) || (ucs4 >= 0xF900 && ucs4 <= 0xFAFF);
}
} // namespace

char firstPinYinLetter(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        return '#';
    }
    const QVector<uint> code = trimmed.left(2).toUcs4();
    const uint first = code.value(0);
    if (first < 128) {
        const char c = static_cast<char>(first);
        if (c >= 'a' && c <= 'z') {
            return static_cast<char>(c - 'a' + 'A');
        }
        return (c >= 'A' && c <= 'Z') ? c : '#';
    }
    if (!isHan(first)) {
        return '#';
    }
    // QCollator is not thread-safe; the look-up may come from any thread.
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    static QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    const QString ch = QString::fromUcs4(&first, 1);
    const QString& b = boundaries();
    int index = -1;
    for (int i = 0; i < b.size(); ++i) {
        if (collator.compare(ch, b.mid(i, 1)) >= 0) {
            index = i;
        } else {
            break;
        }
    }
    return index < 0 ? '#' : kLetters[index];
}
