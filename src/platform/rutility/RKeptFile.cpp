#include "rutility/RKeptFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStorageInfo>
#include <QStringList>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RKeptFile {

namespace {

bool isSpaceError(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

Result failed(const QString& step, const QString& path, int error)
{
    Result result;
    result.ok = false;
    result.diskFull = isSpaceError(error);
    result.error = QStringLiteral("%1 %2: %3").arg(step, path, QString::fromLocal8Bit(std::strerror(error)));
    return result;
}

struct NoticeState
{
    QMutex mutex;
    std::function<void(const QString&)> hook;
    bool told = false;
    QStringList waiting; // damaged files found before the hook came
};

NoticeState& notices()
{
    static NoticeState* state = new NoticeState();
    return *state;
}

// Shows the text through the hook on the GUI thread; from there too after
// the caller's step (the hook shows a box).
void tell(const std::function<void(const QString&)>& hook, const QString& text, bool later)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || (!later && QThread::currentThread() == app->thread())) {
        hook(text);
        return;
    }
    QMetaObject::invokeMethod(
        app, [hook, text] { hook(text); }, Qt::QueuedConnection);
}

} // namespace

Result write(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return failed(QStringLiteral("cannot make a temporary file beside"), path, errno);
    }
    const auto giveUp = [&](const QString& step, int error) {
        ::close(fd);
        ::unlink(temporary.constData());
        return failed(step, path, error);
    };
    // The file keeps the permissions of the one it replaces.
    struct stat old;
    const mode_t mode = ::stat(target.constData(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd, mode) != 0) {
        return giveUp(QStringLiteral("cannot set the permissions of the file for"), errno);
    }
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return giveUp(QStringLiteral("cannot write"), errno);
        }
        if (written == 0) {
            return giveUp(QStringLiteral("cannot write"), ENOSPC);
        }
        done += written;
    }
    if (::fsync(fd) != 0) {
        return giveUp(QStringLiteral("cannot flush to the disk"), errno);
    }
    struct stat written;
    if (::fstat(fd, &written) != 0) {
        return giveUp(QStringLiteral("cannot look at the written file for"), errno);
    }
    if (qint64(written.st_size) != bytes.size()) {
        Result result = giveUp(QStringLiteral("wrong size written for"), EIO);
        result.error += QStringLiteral(" (%1 bytes of %2)").arg(qint64(written.st_size)).arg(bytes.size());
        result.diskFull = isDiskFull(path);
        return result;
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return failed(QStringLiteral("cannot close the file for"), path, error);
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return failed(QStringLiteral("cannot put in place"), path, error);
    }
    // The new name reaches the disk with the folder.
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return Result();
}

bool isDiskFull(const QString& path)
{
    QFileInfo info(path);
    QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    while (!QFileInfo::exists(folder) && folder != QDir::rootPath()) {
        folder = QFileInfo(folder).absolutePath();
    }
    QStorageInfo storage(folder);
    if (!storage.isValid()) {
        return false;
    }
    return storage.bytesAvailable() < qMax(storage.blockSize(), 4096);
}

QString noticeText(const QString& what, bool diskFull)
{
    if (diskFull) {
        return QStringLiteral("磁盘空间已满，%1未能保存。请清理磁盘空间后再试。").arg(what);
    }
    return QStringLiteral("%1未能保存到本地文件，请检查磁盘后再试。").arg(what);
}

void reportNotSaved(const QString& what, const QString& path, const Result& result)
{
    qWarning().noquote() << "Kept file not saved:" << path << "(" + result.error + ")"
                         << (result.diskFull ? "the disk is full" : "");
    NoticeState& state = notices();
    std::function<void(const QString&)> hook;
    {
        QMutexLocker locker(&state.mutex);
        if (state.told) {
            return;
        }
        state.told = true;
        hook = state.hook;
    }
    const QString text = noticeText(what, result.diskFull);
    if (!hook) {
        qWarning().noquote() << "Kept file not saved: no notice is registered; the host would read:" << text;
        return;
    }
    tell(hook, text, false);
}

void reportDamaged(const QString& text)
{
    qWarning().noquote() << "Kept file damaged:" << text;
    NoticeState& state = notices();
    std::function<void(const QString&)> hook;
    {
        QMutexLocker locker(&state.mutex);
        if (!state.hook) {
            state.waiting << text;
            return;
        }
        hook = state.hook;
    }
    tell(hook, text, false);
}

void setNoticeHook(std::function<void(const QString& text)> hook)
{
    NoticeState& state = notices();
    QStringList waiting;
    {
        QMutexLocker locker(&state.mutex);
        state.hook = hook;
        if (hook) {
            waiting.swap(state.waiting);
        }
    }
    for (const QString& text : qAsConst(waiting)) {
        tell(hook, text, true);
    }
}

QString causeText(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("没有权限");
    case EROFS:
        return QStringLiteral("磁盘为只读");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("磁盘空间已满");
    case EEXIST:
    case ENOTEMPTY:
        return QStringLiteral("已有同名文件");
    case ENOENT:
        return QStringLiteral("文件不存在");
    case EISDIR:
        return QStringLiteral("是一个文件夹，不是文件");
    case EBUSY:
        return QStringLiteral("文件正被占用");
    case EIO:
        return QStringLiteral("读写出错");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

ReadProblem whyUnreadable(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::stat(name.constData(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT) {
            return {};
        }
        return { causeText(error), QString::fromLocal8Bit(std::strerror(error)) };
    }
    if (S_ISDIR(info.st_mode)) {
        return { causeText(EISDIR), QStringLiteral("a folder, not a file") };
    }
    if (!S_ISREG(info.st_mode)) {
        return { QStringLiteral("不是普通文件"), QStringLiteral("not a plain file") };
    }
    // Not blocking: a file of another kind never holds the reader.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    const int error = errno;
    return { error == EACCES || error == EPERM ? QStringLiteral("没有读取权限") : causeText(error),
        QString::fromLocal8Bit(std::strerror(error)) };
}

void resetNotice()
{
    NoticeState& state = notices();
    QMutexLocker locker(&state.mutex);
    state.told = false;
}

// --- the INI format ---
//
// What QSettings::IniFormat writes and reads: "[section]" lines, "key=value"
// lines, keys escaped with %XX and %UXXXX ('/' as '\'), values escaped as C
// strings (quoted where they hold ',', ';', '=' or end in a space), lists
// separated by ", ", and "@Type(...)" for values that are not texts. Texts are
// written in ASCII with \x escapes, which the INI reader takes whatever its
// codec.

namespace {

const char kHex[] = "0123456789ABCDEF";

bool isHexDigit(uint ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

int hexValue(uint ch)
{
    if (ch >= '0' && ch <= '9') {
        return int(ch - '0');
    }
    if (ch >= 'a' && ch <= 'f') {
        return int(ch - 'a' + 10);
    }
    if (ch >= 'A' && ch <= 'F') {
        return int(ch - 'A' + 10);
    }
    return -1;
}

void escapeKey(const QString& key, QByteArray& out)
{
    for (const QChar c : key) {
        const uint ch = c.unicode();
        if (ch == '/') {
            out += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_'
            || ch == '-' || ch == '.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += kHex[ch / 16];
            out += kHex[ch % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) {
                out += kHex[(ch >> shift) & 0xF];
            }
        }
    }
}

QString unescapeKey(const QString& text)
{
    QString key;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            key += QLatin1Char('/');
        } else if (c == QLatin1Char('%') && i + 1 < text.size()) {
            int digits = 2;
            int from = i + 1;
            if (text.at(i + 1) == QLatin1Char('U')) {
                digits = 4;
                from = i + 2;
            }
            uint value = 0;
            int n = 0;
            for (; n < digits && from + n < text.size(); ++n) {
                const int digit = hexValue(text.at(from + n).unicode());
                if (digit < 0) {
                    break;
                }
                value = (value << 4) | uint(digit);
            }
            if (n == digits) {
                key += QChar(value);
                i = from + n - 1;
            } else {
                key += c;
            }
        } else {
            key += c;
        }
    }
    return key;
}

void escapeString(const QString& text, QByteArray& out)
{
    const int start = out.size();
    bool quote = false;
    bool escapeNextIfHex = false;
    for (const QChar c : text) {
        const uint ch = c.unicode();
        if (ch == ';' || ch == ',' || ch == '=') {
            quote = true;
        }
        if (escapeNextIfHex && isHexDigit(ch)) {
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfHex = false;
        switch (ch) {
        case '\0':
            out += "\\0";
            escapeNextIfHex = true;
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
        case '\\':
            out += '\\';
            out += char(ch);
            break;
        default:
            if (ch <= 0x1F || ch >= 0x7F) {
                out += "\\x" + QByteArray::number(ch, 16);
                escapeNextIfHex = true;
            } else {
                out += char(ch);
            }
        }
    }
    if (quote || (out.size() > start && (out.at(start) == ' ' || out.at(out.size() - 1) == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

QString variantToString(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return QStringLiteral("@ByteArray(") + QLatin1String(bytes.constData(), bytes.size()) + QLatin1Char(')');
    }
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Double: {
        QString text = value.toString();
        if (text.contains(QChar::Null)) {
            return QStringLiteral("@String(") + text + QLatin1Char(')');
        }
        if (text.startsWith(QLatin1Char('@'))) {
            text.prepend(QLatin1Char('@'));
        }
        return text;
    }
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QStringLiteral("@Rect(%1 %2 %3 %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    case QMetaType::QSize: {
        const QSize s = value.toSize();
        return QStringLiteral("@Size(%1 %2)").arg(s.width()).arg(s.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = value.toPoint();
        return QStringLiteral("@Point(%1 %2)").arg(p.x()).arg(p.y());
    }
    default: {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        const bool dateTime = value.userType() == QMetaType::QDateTime;
        stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
        stream << value;
        return (dateTime ? QStringLiteral("@DateTime(") : QStringLiteral("@Variant("))
            + QLatin1String(bytes.constData(), bytes.size()) + QLatin1Char(')');
    }
    }
}

QVariant stringToVariant(const QString& text)
{
    if (!text.startsWith(QLatin1Char('@'))) {
        return text;
    }
    if (!text.endsWith(QLatin1Char(')'))) {
        return text.startsWith(QLatin1String("@@")) ? QVariant(text.mid(1)) : QVariant(text);
    }
    if (text.startsWith(QLatin1String("@ByteArray("))) {
        return text.mid(11, text.size() - 12).toLatin1();
    }
    if (text.startsWith(QLatin1String("@String("))) {
        return text.mid(8, text.size() - 9);
    }
    if (text.startsWith(QLatin1String("@Variant(")) || text.startsWith(QLatin1String("@DateTime("))) {
        const bool dateTime = text.at(1) == QLatin1Char('D');
        QByteArray bytes = text.mid(dateTime ? 10 : 9).toLatin1();
        QDataStream stream(&bytes, QIODevice::ReadOnly);
        stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
        QVariant value;
        stream >> value;
        return value;
    }
    const auto numbers = [&text](int from) {
        QList<int> list;
        for (const QString& part : text.mid(from, text.size() - from - 1).split(QLatin1Char(' '))) {
            list << part.toInt();
        }
        return list;
    };
    if (text.startsWith(QLatin1String("@Rect("))) {
        const QList<int> n = numbers(6);
        return n.size() == 4 ? QVariant(QRect(n[0], n[1], n[2], n[3])) : QVariant(text);
    }
    if (text.startsWith(QLatin1String("@Size("))) {
        const QList<int> n = numbers(6);
        return n.size() == 2 ? QVariant(QSize(n[0], n[1])) : QVariant(text);
    }
    if (text.startsWith(QLatin1String("@Point("))) {
        const QList<int> n = numbers(7);
        return n.size() == 2 ? QVariant(QPoint(n[0], n[1])) : QVariant(text);
    }
    if (text == QLatin1String("@Invalid()")) {
        return QVariant();
    }
    return text.startsWith(QLatin1String("@@")) ? QVariant(text.mid(1)) : QVariant(text);
}

// A value as the INI reader takes it: C escapes, double-quoted parts, items
// separated by unquoted commas, unquoted spaces around an item dropped.
QVariant unescapeValue(const QString& text)
{
    QStringList items;
    QString item;
    bool isList = false;
    bool quoted = false;
    int keep = 0; // the item's length up to its last character that is not unquoted space
    int i = 0;
    const auto skipSpaces = [&] {
        while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t'))) {
            ++i;
        }
    };
    skipSpaces();
    while (i < text.size()) {
        const QChar c = text.at(i++);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            keep = item.size();
            continue;
        }
        if (!quoted && c == QLatin1Char(',')) {
            isList = true;
            item.truncate(keep);
            items << item;
            item.clear();
            keep = 0;
            skipSpaces();
            continue;
        }
        if (c == QLatin1Char('\\') && i < text.size()) {
            const uint e = text.at(i++).unicode();
            switch (e) {
            case 'a':
                item += QLatin1Char('\a');
                break;
            case 'b':
                item += QLatin1Char('\b');
                break;
            case 'f':
                item += QLatin1Char('\f');
                break;
            case 'n':
                item += QLatin1Char('\n');
                break;
            case 'r':
                item += QLatin1Char('\r');
                break;
            case 't':
                item += QLatin1Char('\t');
                break;
            case 'v':
                item += QLatin1Char('\v');
                break;
            case 'x': {
                uint value = 0;
                while (i < text.size() && isHexDigit(text.at(i).unicode())) {
                    value = (value << 4) | uint(hexValue(text.at(i++).unicode()));
                }
                item += QChar(ushort(value));
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    uint value = e - '0';
                    while (i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('7')) {
                        value = (value << 3) | (text.at(i++).unicode() - '0');
                    }
                    item += QChar(ushort(value));
                } else {
                    item += QChar(e);
                }
            }
            keep = item.size();
            continue;
        }
        item += c;
        if (quoted || (c != QLatin1Char(' ') && c != QLatin1Char('\t'))) {
            keep = item.size();
        }
    }
    item.truncate(keep);
    if (!isList) {
        return stringToVariant(item);
    }
    items << item;
    QVariantList values;
    bool allTexts = true;
    for (const QString& one : items) {
        const QVariant value = stringToVariant(one);
        allTexts = allTexts && value.userType() == QMetaType::QString;
        values << value;
    }
    return allTexts ? QVariant(items) : QVariant(values);
}

bool readIni(QIODevice& device, QSettings::SettingsMap& map)
{
    QByteArray bytes = device.readAll();
    if (bytes.startsWith("\xef\xbb\xbf")) {
        bytes.remove(0, 3);
    }
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    QString section;
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines.at(n);
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        // A backslash at the end of a line goes on with the next one.
        while (n + 1 < lines.size() && line.endsWith(QLatin1Char('\\'))) {
            int trailing = 0;
            while (trailing < line.size() && line.at(line.size() - 1 - trailing) == QLatin1Char('\\')) {
                ++trailing;
            }
            if (trailing % 2 == 0) {
                break;
            }
            line.chop(1);
            QString next = lines.at(++n);
            if (next.endsWith(QLatin1Char('\r'))) {
                next.chop(1);
            }
            line += next;
        }
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (trimmed.startsWith(QLatin1Char('['))) {
            const int end = trimmed.indexOf(QLatin1Char(']'));
            const QString name = trimmed.mid(1, end < 0 ? -1 : end - 1).trimmed();
            if (name.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0) {
                section.clear();
            } else if (name.compare(QLatin1String("%general"), Qt::CaseInsensitive) == 0) {
                section = name.mid(1) + QLatin1Char('/');
            } else {
                section = unescapeKey(name) + QLatin1Char('/');
            }
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            continue;
        }
        const QString key = unescapeKey(line.left(equals).trimmed());
        if (key.isEmpty()) {
            continue;
        }
        map.insert(section + key, unescapeValue(line.mid(equals + 1)));
    }
    return true;
}

QByteArray iniBytes(const QSettings::SettingsMap& map)
{
    // The keys without a section first, under "[General]", as the INI writer does.
    QMap<QString, QList<QPair<QString, QVariant>>> sections;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const int slash = it.key().indexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QString() : it.key().left(slash);
        sections[section].append({ slash < 0 ? it.key() : it.key().mid(slash + 1), it.value() });
    }
    QByteArray out;
    for (auto section = sections.constBegin(); section != sections.constEnd(); ++section) {
        if (section != sections.constBegin()) {
            out += '\n';
        }
        out += '[';
        if (section.key().isEmpty()) {
            out += "General";
        } else if (section.key().compare(QLatin1String("general"), Qt::CaseInsensitive) == 0) {
            out += '%' + section.key().toLatin1();
        } else {
            escapeKey(section.key(), out);
        }
        out += "]\n";
        for (const auto& entry : section.value()) {
            escapeKey(entry.first, out);
            out += '=';
            const QVariant& value = entry.second;
            if (value.userType() == QMetaType::QStringList
                || (value.userType() == QMetaType::QVariantList && value.toList().size() != 1)) {
                const QVariantList list = value.toList();
                if (list.isEmpty()) {
                    out += "@Invalid()";
                }
                for (int i = 0; i < list.size(); ++i) {
                    if (i > 0) {
                        out += ", ";
                    }
                    escapeString(variantToString(list.at(i)), out);
                }
            } else {
                escapeString(variantToString(value), out);
            }
            out += '\n';
        }
    }
    return out;
}

// The outcome of the last write of settings on this thread, for sync().
struct IniWrite
{
    bool attempted = false;
    bool ok = true;
    bool diskFull = false;
};
thread_local IniWrite lastIniWrite;

// QSettings hands a temporary file beside the settings' own and moves it in
// place when this answers true; each write and the flush are checked here so
// that a full disk answers false and the old file stays.
bool writeIni(QIODevice& device, const QSettings::SettingsMap& map)
{
    const QByteArray bytes = iniBytes(map);
    auto* file = qobject_cast<QFileDevice*>(&device);
    lastIniWrite.attempted = true;
    const auto fail = [file] {
        const int error = errno;
        lastIniWrite.ok = false;
        lastIniWrite.diskFull = isSpaceError(error) || (file && isDiskFull(file->fileName()));
        return false;
    };
    errno = 0;
    if (device.write(bytes) != bytes.size() || (file && !file->flush())) {
        return fail();
    }
    if (file && file->handle() >= 0) {
        struct stat written;
        if (::fsync(file->handle()) != 0 || ::fstat(file->handle(), &written) != 0
            || qint64(written.st_size) != bytes.size()) {
            return fail();
        }
    }
    return true;
}

} // namespace

QSettings::Format iniFormat()
{
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("ini"), readIni, writeIni);
    return format;
}

bool sync(QSettings& settings, const QString& what)
{
    // The status keeps the first error the settings (and the settings on the
    // same file before them) met, and a failure before the file is written
    // (its lock file cannot be made on a full disk) sets only the status: a
    // sync is judged by the write it made, or by the status when it made none.
    const bool clearBefore = settings.status() == QSettings::NoError;
    lastIniWrite = IniWrite();
    settings.sync();
    const IniWrite write = lastIniWrite;
    const bool clearAfter = settings.status() == QSettings::NoError;
    if (write.attempted ? write.ok && (clearAfter || !clearBefore) : clearAfter) {
        return true;
    }
    Result result;
    result.ok = false;
    result.diskFull = write.diskFull || isDiskFull(settings.fileName());
    result.error = QStringLiteral("cannot write the settings");
    reportNotSaved(what, settings.fileName(), result);
    return false;
}

} // namespace RKeptFile
