// The festival lucky bag: the gifts a festival bag can yield, and the
// collection value (典藏值) that, once full, makes the next send yield one
// guaranteed gift; a rules or probability panel above the bar; the bar's
// image and the collection bar's images fetched from the servers.
#pragma once

#include "room/gift/luckybag/rLuckyBagBase.h"

#include <QMap>
#include <QSet>
#include <QTimer>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
struct RRServerResponse;

class rTanabataLuckBagWidget : public rLuckyBagBase
{
    Q_OBJECT
public:
    // A downloaded bar image larger than this is not written.
    static int s_maxBackgroundBytes;
    static int s_progressReloadMs; // 1000

    explicit rTanabataLuckBagWidget(QWidget* parent);
    ~rTanabataLuckBagWidget() override;

    bool hasGift(const QString& giftId) override;
    void openLuckyBag(const QString& giftId) override;
    void refresh() override;

    void loadGiftDesc(const QString& giftId);
    void loadProgress(const QString& giftId);
    void scheduleProgressReload(const QString& giftId);
    void showPage(bool collection);
    void setQuestVisible(const QString& giftId);
    void addDefaultGiftIds();
    void loadBackground(const QString& giftId);
    void setBackground(const QString& path);
    void loadProgressImages(const QString& giftId);
    void applyProgressStyle();
    // The collection bar's value for a progress and a threshold.
    static qint64 barValue(qint64 progress, qint64 threshold);

    QStringList bagGiftIds() const { return m_bagGiftIds; }
    QSet<QString> progressImageIds() const { return m_progressImageIds; }

signals:
    void sigWindowDeactive();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void sltOpenToast();
    void sltCloseToast();
    void sltUpdateTimerOuttime();
    void sltOpenDetail();
    void sltUpdateNoUseDefaultProgressBg();

private:
    void setupForm();
    void setBagIcon(const QString& giftId);
    void setGiftIcon(QLabel* label, const QString& giftId);
    void setGiftName(QLabel* label, const QString& giftId);
    void setCollectionGifts(const QString& otherGiftId, const QString& openGiftId);
    void setRuleText(const QString& name);
    void fillContents(const RRServerResponse& response);
    void fillProgress(const RRServerResponse& response);

    QWidget* m_bar = nullptr;
    QLabel* m_bagIcon = nullptr;
    QLabel* m_luckDesc = nullptr;
    QStackedWidget* m_stacked = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_proIcon = nullptr;
    QLabel* m_proName = nullptr;
    QLabel* m_proNum = nullptr;
    QProgressBar* m_proBar = nullptr;
    QLabel* m_normalIcon = nullptr;
    QLabel* m_normalName = nullptr;
    QWidget* m_quest = nullptr;
    QWidget* m_prompt = nullptr;
    QLabel* m_rules = nullptr;
    QWidget* m_tipProbability = nullptr;
    QLabel* m_probability = nullptr;
    QPushButton* m_detail = nullptr;

    QString m_currentGiftId;
    QStringList m_giftIds;
    QStringList m_bagGiftIds;
    QString m_pendingGiftId;
    QTimer m_progressTimer;
    QSet<QString> m_tabIconLoading;
    QString m_progressBgName = QStringLiteral("progressBg.png");
    QString m_progressChunkName = QStringLiteral("progress.png");
    QString m_progressDir;
    QMap<QString, int> m_giftExp;
    QSet<QString> m_progressImageIds;
};
