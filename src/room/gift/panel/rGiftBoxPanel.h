// The strip above the gift pages that shows what a gift box or a lucky bag
// may yield: two short texts at the left and a drag-scrolled row of the
// gifts, over the box's own background picture (downloaded once and kept
// under "res/gift/tabBgImg/"; lucky bags without one use a default picture).
#pragma once

#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QLabel;
class QListView;
class QPushButton;
class QSortFilterProxyModel;
class rGfitBoxHelperPanel;
class rGiftBoxDelegate;
class rGiftBoxModel;
class rLuckyBagModel;

class rGiftBoxPanel : public QWidget
{
    Q_OBJECT
public:
    enum Mode {
        GiftBoxMode = 0,
        LuckyBagMode = 1,
    };

    explicit rGiftBoxPanel(QWidget* parent = nullptr);
    ~rGiftBoxPanel() override;

    void setPanelMode(int mode);
    void showBoxInfo(const QString& id, QString name, int count);
    void showGiftBoxInfo(const QString& id, const QString& name, int count);
    void showLuckyBagInfo(const QString& id);
    void applyListBackground(QString id);
    void downloadTabBackground(const QString& id);
    void downloadLuckyBagDefaultImage();
    bool hasTabBackground() const;

    // The default lucky-bag picture on the image server.
    static const QString kLuckyBagDefaultImage;

    int mode() const { return m_mode; }
    QString currentId() const { return m_currentId; }
    QString luckyBagDefaultImagePath() const { return m_luckyBagDefaultImagePath; }
    QSet<QString> downloadingIds() const { return m_downloadingIds; }
    QListView* listView() const { return m_listView; }
    QSortFilterProxyModel* proxyModel() const { return m_proxyModel; }
    rGiftBoxModel* giftBoxModel() const { return m_giftBoxModel; }
    rLuckyBagModel* luckyBagModel() const { return m_luckyBagModel; }
    rGiftBoxDelegate* delegate() const { return m_delegate; }
    rGfitBoxHelperPanel* helperPanel() const { return m_helperPanel; }

signals:
    void sigDownloadFinished(QString id);
    void sigWindowDeactive();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void sltHelpBtnClicked();
    void sltDownloadFinished(QString id);

private:
    void setupUi();
    void setFilterId(const QString& id);

    QListView* m_listView = nullptr;
    QPushButton* m_helpButton = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_numLabel = nullptr;
    rGiftBoxModel* m_giftBoxModel = nullptr;
    rLuckyBagModel* m_luckyBagModel = nullptr;
    QSortFilterProxyModel* m_proxyModel = nullptr;
    rGiftBoxDelegate* m_delegate = nullptr;
    rGfitBoxHelperPanel* m_helperPanel = nullptr;
    QString m_currentId;
    QSet<QString> m_downloadingIds;
    QPoint m_dragLastPos;
    int m_mode = GiftBoxMode;
    QString m_luckyBagDefaultImagePath;
};
