// Paints one row of the room blacklist: number, head image, name, who kicked
// the member for how long, the time left, and a "解除" button.
#pragma once

#include <QPoint>
#include <QPushButton>
#include <QSize>
#include <QStyledItemDelegate>

class RBlackListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    RBlackListDelegate();

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The kick's description: hours from 60 minutes on, "永久" for -1.
    static QString kickText(const QString& operateName, int kickMinutes);
    // The time left of a kick that had leftTime milliseconds left when its
    // page arrived at receivedAt; negative once it is over.
    static qint64 remainingMs(const QString& leftTime, qint64 receivedAt, qint64 now);
    // "hh:mm:ss", the hours counting on past a day.
    static QString remainingText(qint64 remainingMs);

signals:
    void sigUnBlackList();

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

private:
    // Lets the member back in (room action 16) and drops the row after.
    void lift(const QString& userId);
    // The round head picture of a path, kept in the pixmap cache.
    static QPixmap headPicture(const QString& path);

    QPoint m_mousePos;
    QSize m_buttonSize { 48, 28 };
    // Only lends its style to the painted button.
    QPushButton m_template;
};
