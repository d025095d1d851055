// The result card of a red-envelope rain: the prize picture, a line of text
// and the users who got something. Kind 1 is the card of a page's request;
// kind 2 the anchor's own card after a won rain, whose button thanks the
// winner in the room chat and which closes by itself after 29 seconds.
#pragma once

#include "activity/ActivityRainResults.h"

#include <QHash>
#include <QPixmap>
#include <QPoint>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWidget>

class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;

// Paints one winner: place, round head picture, nick name.
class RActivityDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit RActivityDelegate(QObject* parent = nullptr);
    void setFirstList() { m_listType = 1; }
    void setSecondList() { m_listType = 2; }
    int listType() const { return m_listType; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The rounded head pictures by file, read once: painting reads no files.
    QPixmap roundHead(const QString& path) const;

    int m_listType = 1;
    mutable QHash<QString, QPixmap> m_heads;
};

class rActivityWebResult : public QWidget
{
    Q_OBJECT
public:
    explicit rActivityWebResult(QWidget* parent = nullptr);

    void setRainResult(const HongBaoRainResultInfo& info);
    void setRainResultAlt(const HongBaoRainResultInfo& info);

    bool isSecondKind() const { return m_second; }
    QString shareName() const { return m_shareName; }
    const QTimer& closeTimer() const { return m_timer; }

    static constexpr int kCloseAfterMs = 29000;
    // Presses below this band of the card do not drag it.
    static constexpr int kDragBand = 86;

protected slots:
    void sltButtonClicked();
    void sltButtonClose();

private:
    void attachModel(bool second);
    void fill(const HongBaoRainResultInfo& info, bool second);

    bool m_second = false;
    QTimer m_timer;
    RActivityDelegate m_delegate;
    QString m_shareName;
    QWidget* m_main = nullptr;
    QLabel* m_picture = nullptr;
    quint64 m_fillSerial = 0;
    QLabel* m_text = nullptr;
    QStackedWidget* m_pages = nullptr;
    QListView* m_list = nullptr;
    QPushButton* m_close = nullptr;
};
