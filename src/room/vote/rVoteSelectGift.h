// The gift picker of the vote editors: the gifts on sale now that cost blue
// diamonds and may count as vote tickets, one radio row each; "确定" hands
// the marked gift back with the row id the picker was opened for.
#pragma once

#include <QDialog>
#include <QObjectCleanupHandler>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;
class QScrollArea;
class QVBoxLayout;
struct RGiftInfo;

class rVoteSelectGift : public QDialog
{
    Q_OBJECT
public:
    explicit rVoteSelectGift(QWidget* parent = nullptr);
    ~rVoteSelectGift() override;

    void openSelect(const QString& giftId, qulonglong id);
    void loadGiftList();

    QString giftId() const { return m_giftId; }
    // The ids of the listed gifts, in list order.
    QStringList listedGiftIds() const;
    QScrollArea* scrollArea() const { return m_scrollArea; }

    // Whether a gift may be offered for a vote at that server time (seconds).
    static bool isOffered(const RGiftInfo& gift, qint64 serverTime, const QStringList& excluded);

signals:
    void sigSelectGift(QString giftId, qulonglong id);

private slots:
    void sltButtonClick(QAbstractButton* button);

private:
    QString m_giftId;
    qulonglong m_id = 0;
    QObjectCleanupHandler m_rowCleanup;
    QButtonGroup* m_group = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_main = nullptr;
    QVBoxLayout* m_layout = nullptr;
};
