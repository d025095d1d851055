// Files the client and its embedded server keep from one start to the next
// (account state, settings) are written here so that a write that fails
// leaves the previous file whole: the bytes go to a temporary file in the
// same folder, each write and the flush to the disk are checked, the size on
// the disk is compared, and only then does the file take the old one's name.
// When anything fails the old file stays and the temporary one is removed.
//
// A kept file that could not be written is told to the host once per run, in
// words, through a hook the higher floors register at start (without one, a
// log line says what the host would have read). One found damaged or
// unreadable when it is read is told each time, with what came of it.
#pragma once

#include <QSettings>
#include <QString>

#include <functional>

class QByteArray;

namespace RKeptFile {

struct Result
{
    bool ok = true;
    // The disk (or the user's quota on it) has no room left.
    bool diskFull = false;
    // What failed, for the log.
    QString error;
};

// Replaces path with bytes as described above; the folder must exist.
Result write(const QString& path, const QByteArray& bytes);

// Whether the file system holding path (or its nearest existing folder) has
// no room left for one more block.
bool isDiskFull(const QString& path);

// What the host reads: the cause and what was not saved. `what` names the
// data in the host's words ("账号数据", "聊天记录", ...).
QString noticeText(const QString& what, bool diskFull);

// A kept file (`what`, at path) was not saved: logs it every time and tells
// the host once per run, on the GUI thread. Safe from any thread.
void reportNotSaved(const QString& what, const QString& path, const Result& result);

// A kept file was found damaged or unreadable and what was done with it
// (text, in the host's words): logged, and told to the host on the GUI thread;
// told before the notice hook is registered, it waits for it. Safe from any
// thread.
void reportDamaged(const QString& text);

// Why a file operation failed (an errno), in the host's words: "没有权限",
// "磁盘空间已满", ...
QString causeText(int error);

// Why the file at path cannot be read: in the host's words ("没有读取权限",
// "是一个文件夹，不是文件", ...) and the system's (for the log). Both empty
// when it can be read or is not there.
struct ReadProblem
{
    QString cause;
    QString log;
    bool isEmpty() const { return cause.isEmpty(); }
};
ReadProblem whyUnreadable(const QString& path);

// Shows the host a notice (registered by the higher floors at start; an empty
// function removes it). Notices that waited for it follow.
void setNoticeHook(std::function<void(const QString& text)> hook);
// Forgets that the host was told: the next failure tells again (a new sign-in).
void resetNotice();

// Qt's INI format (the text of QSettings::IniFormat, which reads these files
// as its own), written through the checks above: a write that fails leaves
// the old file and sets the settings' status to AccessError; a file that
// could not be read is not written over. Registered on first use.
QSettings::Format iniFormat();

// Syncs settings written in iniFormat() and reports a failure as a kept file
// (`what`) not saved. False when the file could not be written.
bool sync(QSettings& settings, const QString& what);

} // namespace RKeptFile
