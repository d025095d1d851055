// The guard-group card: the anchor's head image, name and member count, the
// three membership durations with their prices, and join or renew.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;
class RGuardPrompt;
class RGuardPromptFail;
class RGuardPromptRenew;
class RGuardPromptSuccess;

class RGuardsSuggest : public QWidget
{
    Q_OBJECT
public:
    explicit RGuardsSuggest(QWidget* parent = nullptr);
    ~RGuardsSuggest() override;

    // The guard group of the given anchor; false only for an empty id.
    bool setOpenInfo(QString anchorId);
    // The guard group of the live room's anchor; false when there is none.
    bool setOpenInfo();
    // 0 the six-month, 1 the one-month, 2 the twelve-month duration.
    void selectDuration(int index);

    QString anchorId() const { return m_anchorId; }
    int days() const { return m_days; }
    QString durationId() const { return m_durationId; }

signals:
    void sigGuardsHelp();
    void sigLogoPixmap(QPixmap pixmap);

private slots:
    void sltPushButtonFaq();
    void sltRadioButtonKtsc1(bool checked);
    void sltRadioButtonKtsc2(bool checked);
    void sltRadioButtonKtsc3(bool checked);
    void sltPushButtonJoin();
    void sltGuardBuySuccess(bool bRenew);
    void sltGuardBuyFail();
    void sltCloseGuardsSuggest();
    void sltPromptChongzhi();

protected:
    void closeEvent(QCloseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void resetCard();
    void showName(const QString& name);
    void showIdAsName(const QString& id);
    void showCount(qint64 count, const char* logText);
    void showExpiry();
    void loadLogo(const QString& anchorId);
    void refreshFromManager();

    QString m_anchorId;
    bool m_infoLoaded = false; // the card shows what the server said of m_anchorId
    QString m_anchorName;
    QString m_groupSuffix;
    int m_days = 30;
    QString m_durationId = QStringLiteral("1");
    qint64 m_myOvertime = 0;
    bool m_logoConnected = false;

    QLabel* m_logo = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_serviceName = nullptr;
    QLabel* m_price = nullptr;
    QRadioButton* m_ktsc1 = nullptr;
    QRadioButton* m_ktsc2 = nullptr;
    QRadioButton* m_ktsc3 = nullptr;
    QPushButton* m_join = nullptr;
    QLabel* m_renew = nullptr;
    QLabel* m_renewTime = nullptr;
    RGuardPrompt* m_prompt = nullptr;
    RGuardPromptSuccess* m_promptSuccess = nullptr;
    RGuardPromptRenew* m_promptRenew = nullptr;
    RGuardPromptFail* m_promptFail = nullptr;
};
