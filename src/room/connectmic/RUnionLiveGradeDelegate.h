// Paints one row of the anchor-grade list: position, round head image, name,
// level badge and the progress toward the next level.
#pragma once

#include <QProgressBar>
#include <QStyledItemDelegate>

class RUnionLiveGradeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit RUnionLiveGradeDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The bar's value: full when more than required, at least 8 when started.
    static int progressValue(int receivedMoney, int requireMoney);

private:
    // Only lends its style sheet to the drawn bars; never shown.
    QProgressBar m_progress;
};
