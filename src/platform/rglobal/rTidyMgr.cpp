/*
 * Deletes stale files from the table folder on a low-priority worker thread. startThread gathers
 * the file names to keep, clears the stop flag and starts the worker, which reports its count back
 * through a queued call. stopThread raises the flag and joins; it runs on application quit and on
 * destruction. The flag is the one piece of state both threads change or read while the worker
 * runs.
 */
#include "rTidyMgr.h"

#include "RDataTableMgr.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QtDebug>

namespace {
// Removes what the store leaves behind: interrupted writes and files of tables it no
// longer knows. Runs on the worker thread; touches only files.
int tidyTableFolder(const QString& folder, const QSet<QString>& keep, const QAtomicInt& stop)
{
    int removed = 0;
    // Without the Subdirectories flag only files directly in the folder are visited, so picture
    // folders below it are left alone.
    QDirIterator it(folder, QDir::Files | QDir::Hidden);
    while (it.hasNext() && !stop.loadRelaxed()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // For example "Gift.json.Xa31b2" is a leftover by its name alone, while "Gift.json" is one
        // only if it is not in keep.
        const bool leftover = info.fileName().contains(QLatin1String(".json.")) // QSaveFile temporaries
            || !keep.contains(info.fileName());
        // Leave files written in the last minutes alone: a download may be writing them.
        if (leftover && info.lastModified().secsTo(QDateTime::currentDateTime()) > 600 && QFile::remove(path)) {
            ++removed;
        }
    }
    return removed;
}

QAtomicInt& stopFlag()
{
    static QAtomicInt flag;
    return flag;
}
} // namespace

rTidyMgr::rTidyMgr(QObject* parent)
    : QObject(parent)
{
    if (QCoreApplication::instance()) {
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &rTidyMgr::stopThread);
    }
}

rTidyMgr::~rTidyMgr()
{
    stopThread();
}

rTidyMgr* rTidyMgr::getInstance()
{
    static rTidyMgr* instance = new rTidyMgr();
    return instance;
}

bool rTidyMgr::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

void rTidyMgr::startThread()
{
    if (isRunning()) {
        return;
    }
    // An earlier run has ended but its thread object is still held; it is joined and deleted
    // before the pointer is reused.
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    // Collected before the thread starts, so that the worker has its own copy and never calls the
    // table manager.
    QSet<QString> keep;
    for (int type : RDataTableMgr::allTableTypes()) {
        keep.insert(RDataTableMgr::getInstance()->getTableFileName(type));
    }
    const QString folder = QDir(RDataTableMgr::tableFolder()).absolutePath();
    stopFlag().storeRelaxed(0);
    QPointer<rTidyMgr> self(this);
    m_thread = QThread::create([folder, keep, self] {
        const int removed = tidyTableFolder(folder, keep, stopFlag());
        if (self) {
            QMetaObject::invokeMethod(
                self.data(),
                [self, removed] {
                    // Checked again because the manager may be destroyed between queuing the call
                    // and running it.
                    if (self) {
                        qInfo().noquote() << "[DataTable] tidy removed" << removed << "files";
                        emit self->sigTidyFinished(removed);
                    }
                },
                Qt::QueuedConnection);
        }
    });
    m_thread->setObjectName(QStringLiteral("rTidyMgr"));
    m_thread->start(QThread::LowestPriority);
}

void rTidyMgr::stopThread()
{
    if (!m_thread) {
        return;
    }
    // The flag is looked at between files, so the wait lasts until the file in hand is done. The
    // report is queued rather than blocking, so the worker never waits for the thread that is
    // joining it here.
    stopFlag().storeRelaxed(1);
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}
