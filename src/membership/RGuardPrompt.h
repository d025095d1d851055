// The guard-group purchase prompts, child overlays of the guard-group card
// that fill it with a dark layer: the confirmation that sends the purchase,
// the balance-too-low prompt leading to the recharge centre, and the joined
// and renewed confirmations that close the card.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The dark layer, the centred box and its title bar, shared by the four prompts.
class RGuardPromptBase : public QWidget
{
    Q_OBJECT
public:
    struct Look
    {
        QSize box;
        const char* gradient; // "stop:0 ..., stop:1 ..." of the title bar
        QString title;
    };

protected:
    RGuardPromptBase(QWidget* parent, const Look& look);

    QWidget* body() const { return m_body; }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* addButton(const char* name, const QString& text, const QRect& place, const char* style);

private:
    QWidget* m_body = nullptr;
    QPushButton* m_close = nullptr;
};

class RGuardPrompt : public RGuardPromptBase
{
    Q_OBJECT
public:
    explicit RGuardPrompt(QWidget* parent = nullptr);

    bool setPromptInfo(QString anchorId, QString name, int days, QString durationId, bool bRenew);

signals:
    void sigGuardBuySuccess(bool bRenew);
    void sigGuardBuyFail();

private slots:
    void sltPushButtonClose();
    void sltPushButtonOK();

private:
    QString m_anchorId;
    QString m_durationId;
    bool m_bRenew = false;
    QLabel* m_line1 = nullptr;
    QLabel* m_line2 = nullptr;
    QPushButton* m_ok = nullptr;
};

class RGuardPromptFail : public RGuardPromptBase
{
    Q_OBJECT
public:
    explicit RGuardPromptFail(QWidget* parent = nullptr);

signals:
    void sigPromptChongzhi();

private slots:
    void sltPushButtonClose();
    void sltPushButtonOK();
};

// The joined and renewed confirmations differ only in their text.
class RGuardPromptDone : public RGuardPromptBase
{
    Q_OBJECT
signals:
    void sigCloseGuardsSuggest();

protected:
    RGuardPromptDone(QWidget* parent, const QString& text);

private slots:
    void sltPushButtonOK();
};

class RGuardPromptSuccess : public RGuardPromptDone
{
    Q_OBJECT
public:
    explicit RGuardPromptSuccess(QWidget* parent = nullptr);
};

class RGuardPromptRenew : public RGuardPromptDone
{
    Q_OBJECT
public:
    explicit RGuardPromptRenew(QWidget* parent = nullptr);
};
