// The strip of a running voice prank: its countdown, the first buyer's head
// image in the top bar and, when expanded, one row per further buyer (the
// newest first, six visible).
#pragma once

#include "widgets/SecondTicker.h"

#include <QSharedPointer>
#include <QTimer>
#include <QVector>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class RImageLabel;
class rWidgetMover;

class rPrankVoiceUserItem : public QWidget
{
    Q_OBJECT
public:
    explicit rPrankVoiceUserItem(QWidget* parent = nullptr);
    ~rPrankVoiceUserItem() override;

    void setText(const QString& text);
    void loadHead(const QString& headUrl, const QString& userId);

private:
    RImageLabel* m_head = nullptr;
    QLabel* m_text = nullptr;
};

class rPrankVoiceUserList : public QWidget
{
    Q_OBJECT
public:
    explicit rPrankVoiceUserList(QWidget* parent = nullptr);
    ~rPrankVoiceUserList() override;

    void startCountdown(qint64 endTime);
    void clearUsers();
    void addUser(const QString& headUrl, const QString& userId);
    void stopCountdown();

    int rowCount() const { return m_items.size(); }
    bool isExpanded() const { return m_expanded; }

signals:
    void sigCountDownTimeout();

private slots:
    void sltCheckBoxContractClicked(bool checked);
    void sltPushButtonExpandClicked();
    void sltOnTimeout();
    void sltEndReached();

private:
    void fitHeight();

    struct Ui
    {
        QWidget* widget_bg = nullptr;
        QLabel* label_countDown = nullptr;
        QPushButton* pushButton_expand = nullptr;
        QLabel* label_headIcon = nullptr;
        QWidget* widget_listBg = nullptr;
        QScrollArea* scrollArea = nullptr;
        QVBoxLayout* verticalLayout_list = nullptr;
        QCheckBox* checkBox_contract = nullptr;
    } ui;
    peltra::SecondTick m_timer;
    // Fires once at the end time; every start re-arms it, so only the newest
    // list ends the strip.
    QTimer m_endTimer;
    QVector<rPrankVoiceUserItem*> m_items;
    bool m_firstUser = true;
    RImageLabel* m_headImage = nullptr;
    qint64 m_endTime = 0;
    bool m_expanded = false;
    QSharedPointer<rWidgetMover> m_mover;
};
