#include "rutility/RKeptFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>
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

// Writes all of bytes to fd, flushes them to the disk and compares the size
// the file has there.
Result writeAll(int fd, const QByteArray& bytes, const QString& path)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return failed(QStringLiteral("cannot write"), path, errno);
        }
        if (written == 0) {
            return failed(QStringLiteral("cannot write"), path, ENOSPC);
        }
        done += written;
    }
    if (::fsync(fd) != 0) {
        return failed(QStringLiteral("cannot flush to the disk"), path, errno);
    }
    struct stat written;
    if (::fstat(fd, &written) != 0) {
        return failed(QStringLiteral("cannot look at the written file for"), path, errno);
    }
    if (qint64(written.st_size) != bytes.size()) {
        Result result = failed(QStringLiteral("wrong size written for"), path, EIO);
        result.error += QStringLiteral(" (%1 bytes of %2)").arg(qint64(written.st_size)).arg(bytes.size());
        result.diskFull = isDiskFull(path);
        return result;
    }
    return Result();
}

// The new name of a file put in place reaches the disk with its folder.
void syncFolderOf(const QString& path)
{
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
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
    // The file keeps the permissions of the one it replaces.
    struct stat old;
    const mode_t mode = ::stat(target.constData(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    Result result = ::fchmod(fd, mode) == 0
        ? writeAll(fd, bytes, path)
        : failed(QStringLiteral("cannot set the permissions of the file for"), path, errno);
    if (!result.ok) {
        ::close(fd);
        ::unlink(temporary.constData());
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
    syncFolderOf(path);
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
// The text is Qt's own INI format (QSettings::IniFormat): a QSettings on a
// file in a temporary folder of the system writes the settings' keys there,
// or reads the file's bytes from there, so sections, key and value escapes,
// quoting, lists and "@Type(...)" values are Qt's. The text is written
// without a codec (texts in ASCII with \x escapes, which an INI reader takes
// whatever its codec) and read as UTF-8, which also takes the files the
// client wrote with the "System" codec before (UTF-8 in the values). Only the
// write of the settings' own file is done here, checked as write() checks.

namespace {

// The file for one text in a folder of its own in the system's temporary
// folder (gone with the folder).
QString scratchFile(const QTemporaryDir& folder)
{
    return folder.filePath(QStringLiteral("settings.ini"));
}

// The settings files whose last read failed (no temporary copy could be
// made): written now, they would hold only what was set since, so they are
// not written until a read of them succeeds.
struct UnreadFiles
{
    QMutex mutex;
    QSet<QString> paths;
};

UnreadFiles& unreadFiles()
{
    static UnreadFiles* files = new UnreadFiles();
    return *files;
}

void noteRead(const QString& path, bool read)
{
    UnreadFiles& files = unreadFiles();
    QMutexLocker locker(&files.mutex);
    if (read) {
        files.paths.remove(path);
    } else {
        files.paths.insert(path);
    }
}

bool wasLeftUnread(const QString& path)
{
    UnreadFiles& files = unreadFiles();
    QMutexLocker locker(&files.mutex);
    return files.paths.contains(path);
}

QString fileNameOf(const QIODevice& device)
{
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    return file ? file->fileName() : QString();
}

bool readIni(QIODevice& device, QSettings::SettingsMap& map)
{
    const QString path = fileNameOf(device);
    const QByteArray bytes = device.readAll();
    const QTemporaryDir scratch;
    QFile copy(scratchFile(scratch));
    if (!scratch.isValid() || !copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.flush()) {
        qWarning().noquote() << "Kept settings not read:" << path << "(no temporary copy:"
                             << (scratch.isValid() ? copy.errorString() : scratch.errorString()) + ")";
        noteRead(path, false);
        return false;
    }
    copy.close();
    QSettings qt(copy.fileName(), QSettings::IniFormat);
    qt.setIniCodec("UTF-8");
    for (const QString& key : qt.allKeys()) {
        map.insert(key, qt.value(key));
    }
    noteRead(path, true);
    return true;
}

// The settings' keys as Qt's INI format writes them; false when the
// temporary file could not be written or read.
bool iniText(const QSettings::SettingsMap& map, QByteArray& text)
{
    const QTemporaryDir scratch;
    if (!scratch.isValid()) {
        return false;
    }
    {
        QSettings qt(scratchFile(scratch), QSettings::IniFormat);
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            qt.setValue(it.key(), it.value());
        }
        qt.sync();
        if (qt.status() != QSettings::NoError) {
            return false;
        }
    }
    QFile file(scratchFile(scratch));
    if (!file.exists()) {
        text.clear(); // no keys: nothing was written
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    text = file.readAll();
    return true;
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
// place when this answers true; the text is written into it and checked as
// write() checks, so that a full disk answers false and the old file stays.
bool writeIni(QIODevice& device, const QSettings::SettingsMap& map)
{
    const QString path = fileNameOf(device);
    lastIniWrite.attempted = true;
    const auto fail = [&path](const QString& why, bool diskFull) {
        qWarning().noquote() << "Kept settings not written:" << path << "(" + why + ")";
        lastIniWrite.ok = false;
        lastIniWrite.diskFull = diskFull;
        return false;
    };
    if (wasLeftUnread(path)) {
        return fail(QStringLiteral("the file could not be read"), false);
    }
    QByteArray text;
    if (!iniText(map, text)) {
        return fail(QStringLiteral("no temporary file for its text"), isDiskFull(QDir::tempPath()));
    }
    auto* file = qobject_cast<QFileDevice*>(&device);
    if (!file || file->handle() < 0) {
        return device.write(text) == text.size() || fail(device.errorString(), false);
    }
    const Result written = writeAll(file->handle(), text, path);
    return written.ok || fail(written.error, written.diskFull || isDiskFull(path));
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
        if (write.attempted) {
            syncFolderOf(settings.fileName());
        }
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
