// The confirmation before running away from a PK or leaving its punishment
// time; on confirmation the room leaves the fight.
#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;

class RGiveUpPkWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RGiveUpPkWidget(QWidget* parent = nullptr);

    void setMode(int mode);
    int mode() const { return m_mode; }
    QString text() const;

signals:
    void sigClosepk();

public slots:
    void sltClose();
    void sltSure();

private:
    QLabel* m_text = nullptr;
    int m_mode = 0;
    bool m_disconnect = false;
};
