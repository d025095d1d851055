// What the level badges share: a fixed-size badge whose content sits on the
// "widget_bg" background, optionally a capsule ("widget_container") behind the
// level text, and a small mode that shows only the level picture.
#pragma once

#include <QWidget>

class RLevelIconBase : public QWidget
{
    Q_OBJECT
public:
    ~RLevelIconBase() override;

    void setMouseHover(bool hover);

protected:
    // className names the badge (object name and window title); size is its fixed size.
    RLevelIconBase(const QString& className, const QSize& size, QWidget* parent);

    // Adds the capsule at (4, 3), 38 x 14, on the background.
    QWidget* addContainer();
    // Shrinks the badge to its picture: w x h, on a translucent background.
    void shrinkToPicture(int w, int h);

    QWidget* m_background = nullptr;
};
