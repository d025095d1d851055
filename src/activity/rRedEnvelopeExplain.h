// The live room's list of red-envelope rains: who summoned what for which
// anchor, one row per rain with the picture of its level.
#pragma once

#include <QObjectCleanupHandler>
#include <QStringList>
#include <QWidget>

class QFrame;
class QLabel;
class QVBoxLayout;

class rExplainItem : public QWidget
{
    Q_OBJECT
public:
    explicit rExplainItem(QWidget* parent = nullptr);

    void setExplainInfo(QString hongbaoId, QStringList texts, int level);

private:
    QLabel* m_labelImage = nullptr;
    QFrame* m_frame = nullptr;
    QLabel* m_labelUser = nullptr;
    QLabel* m_labelAnchor = nullptr;
    QLabel* m_labelName = nullptr;
};

class rRedEnvelopeExplain : public QWidget
{
    Q_OBJECT
public:
    explicit rRedEnvelopeExplain(QWidget* parent = nullptr);
    ~rRedEnvelopeExplain() override;

    // Empties the list, asks the server for the room's rains and shows the
    // rows once the reply has arrived.
    void requestHongBaoList(int before);
    void addExplainItem(QString hongbaoId, QStringList texts, int level);

private:
    QVBoxLayout* m_layout = nullptr;
    QObjectCleanupHandler m_cleanupHandler;
};
