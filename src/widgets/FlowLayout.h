// A layout that places items left to right and wraps them into rows,
// optionally centring each item vertically in its row.
#pragma once

#include <QLayout>
#include <QList>
#include <QMap>
#include <QStyle>

class FlowLayout : public QLayout
{
public:
    FlowLayout(QWidget* parent, int margin = -1, int spacingX = -1, int spacingY = -1);
    explicit FlowLayout(int margin = -1, int spacingX = -1, int spacingY = -1);
    ~FlowLayout() override;

    void setRowAdjust(bool adjust);
    int horizontalSpacing() const;
    int verticalSpacing() const;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

private:
    int doLayout(const QRect& rect, bool testOnly) const;
    int smartSpacing(QStyle::PixelMetric metric) const;
    int itemSpacing(QLayoutItem* item, Qt::Orientation orientation) const;

    QList<QLayoutItem*> m_items;
    int m_spacingX;
    int m_spacingY;
    // Height of each row by its top; rebuilt by every arrangement (also by the
    // measuring one that height-for-width runs on a const layout).
    mutable QMap<int, int> m_rowHeights;
    bool m_rowAdjust = true;
};
