// One corner mark the anchor owns, as a checkable cell of the decoration
// window. A mark in use is flat: the window's style sheet draws an "in use"
// badge at the top right, and the cell cuts that corner off its picture.
#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QString>

class QLabel;

struct stAnchorLabelInfo
{
    QString labelId;
    bool isUse = false;
    QString name;
    QString imageUrl;
};

class RMarkItem : public QPushButton
{
    Q_OBJECT
public:
    explicit RMarkItem(QWidget* parent = nullptr);
    ~RMarkItem() override;

    void setInfo(const stAnchorLabelInfo& info);
    stAnchorLabelInfo getInfo() const { return m_info; }
    void setImage(const QString& path);
    void updateImage();

    // The corner cut off a picture in use, in pixels.
    static constexpr int kCutCorner = 15;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_label = nullptr;
    stAnchorLabelInfo m_info;
    QPixmap m_pixmap;
};
