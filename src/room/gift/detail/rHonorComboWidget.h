// The detail popup of gifts with an honour combo: the combo count reached in
// the current room, a lock overlay while the combo is locked, and a skin per
// gift family fetched from the image server.
#pragma once

#include "room/gift/luckybag/rLuckyBagBase.h"

#include <QMap>

class QLabel;
class QPushButton;

class rHonorComboWidget : public rLuckyBagBase
{
    Q_OBJECT
public:
    static int s_refreshDelayMs; // 5000

    explicit rHonorComboWidget(QWidget* parent);
    ~rHonorComboWidget() override;

    bool hasGift(const QString& giftId) override;
    void openLuckyBag(const QString& giftId) override;
    void refresh() override;

    void loadGiftList();
    void loadProgress(const QString& giftId);
    void updateProgressStyle(int status, double percentage);
    void loadComboStyle(const QString& giftId);
    void applyComboStyle(const QString& folder, const QString& fileName);

private slots:
    void on_pushButton_detail_clicked();

private:
    QWidget* m_bg = nullptr;
    QLabel* m_label = nullptr;
    QLabel* m_progress = nullptr;
    QWidget* m_mask = nullptr;
    QLabel* m_icon = nullptr;
    QWidget* m_lock = nullptr;
    QLabel* m_lockText = nullptr;
    QPushButton* m_detail = nullptr;

    QString m_giftId;
    QStringList m_giftIds;
    QString m_activityUrl;
    QString m_styleKey;
    QString m_styleDir;
    QMap<QString, QWidget*> m_styleWidgets;
    QString m_progressStyle;
    QString m_colorProgress;
    QString m_thisStyle;
    qint32 m_status = 0;
    double m_percentage = 0.0;
};
