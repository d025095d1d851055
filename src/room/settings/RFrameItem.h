// One room frame the anchor owns, as a checkable cell of the decoration
// window, with the frame's small anchor-point picture on top. A frame in use is
// flat and loses the top-right corner of its picture to the "in use" badge.
#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QString>

class QLabel;

struct stRoomFrameInfo
{
    QString frameId;
    bool isUse = false;
    QString name;
    QString anchorPointDiagram;
    QString thumbnail;
};

class RFrameItem : public QPushButton
{
    Q_OBJECT
public:
    explicit RFrameItem(QWidget* parent = nullptr);
    ~RFrameItem() override;

    void setInfo(const stRoomFrameInfo& info);
    stRoomFrameInfo getInfo() const { return m_info; }
    void setImage(const QString& path);
    void updateImage();

    static constexpr int kCutCorner = 8;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_label = nullptr;
    QLabel* m_anchorPoint = nullptr;
    stRoomFrameInfo m_info;
    QPixmap m_pixmap;
};
