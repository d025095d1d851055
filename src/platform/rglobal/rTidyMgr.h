#pragma once

#include <QObject>
#include <QThread>

// The table library's background worker: once the tables are loaded it removes what
// the table store leaves behind under "res/" (interrupted downloads, files of
// tables that are no longer current). Stopped and joined when the application quits.
class rTidyMgr : public QObject
{
    Q_OBJECT
public:
    static rTidyMgr* getInstance();

    void startThread();
    void stopThread();
    bool isRunning() const;

signals:
    void sigTidyFinished(int removedFiles);

private:
    explicit rTidyMgr(QObject* parent = nullptr);
    ~rTidyMgr() override;
    QThread* m_thread = nullptr;
};
