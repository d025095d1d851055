// The short show of a stamp put on a user in the live room: the receiver's
// head image with a badge while six copies of the stamp's icon fly across it
// for three seconds. Stamps that arrive meanwhile wait their turn.
#pragma once

#include <QList>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <functional>

class QLabel;
class RImageLabel;

class rBarrageHeadIcon : public QWidget
{
    Q_OBJECT
public:
    explicit rBarrageHeadIcon(QWidget* parent = nullptr);
    ~rBarrageHeadIcon() override;

    // Loads the pictures of the next show now, or queues them while a show runs.
    void setIcon(const QString& headUrl, const QString& iconUrl, const QString& userId);
    // Starts a show when none runs or is being prepared.
    void startTimer();

    bool isIdle() const { return m_idle; }
    int pendingCount() const { return m_pending.size(); }
    // The clock of the show, in milliseconds since the epoch; tests set their own.
    void setClock(std::function<qint64()> nowMs) { m_nowMs = std::move(nowMs); }

    static constexpr int kTickMs = 45;
    static constexpr qint64 kShowMs = 3000;

private slots:
    void sltTimeout();

private:
    struct HeadIconRequest
    {
        QString headUrl;
        QString iconUrl;
        QString userId;
    };

    void layoutStampLabels();
    void loadIcon(const QString& iconUrl, bool startShow);
    void showIconPicture(const QString& path);
    qint64 now() const;

    RImageLabel* m_avatarLabel = nullptr;
    QTimer* m_timer = nullptr;
    qint64 m_startMs = 0;
    bool m_idle = true;
    QList<HeadIconRequest> m_pending;
    QVector<QLabel*> m_stampLabels;
    std::function<qint64()> m_nowMs;
};
