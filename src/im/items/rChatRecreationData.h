// The process-wide record of the magic emoticons the signed-in user has seen
// play: such a message shows its outcome as a still picture from then on.
// Played ids are written to "recreation.ini" (one group per user id) one
// second after the last one was marked, all in one go.
#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

class rChatRecreationData : public QObject
{
    Q_OBJECT

public:
    static constexpr int kWriteDelayMs = 1000;
    static const QString kFileName; // "recreation.ini"

    static rChatRecreationData* getInstance();

    bool isPlayed(quint64 msgId) const;
    void markPlayed(quint64 msgId);

public slots:
    void writePending();

private:
    rChatRecreationData();
    ~rChatRecreationData() override;

    static QString currentUserId();

    // Played ids not yet written, under the user who saw them play.
    QHash<QString, QSet<quint64>> m_pending;
    QTimer m_writeTimer;
};
