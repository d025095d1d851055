// The platform-level badge: a level-band image next to a gradient capsule with
// the level number.
#pragma once

#include <QWidget>

class QLabel;

class RPlatformLevelIcon : public QWidget
{
    Q_OBJECT
public:
    explicit RPlatformLevelIcon(QWidget* parent = nullptr);
    ~RPlatformLevelIcon() override;

    void setLevel(int level);
    void setIconSize(int w, int h);
    void setMouseHover(bool hover);

    // The capsule's style sheet and the band image of a level (clamped to 1..30).
    static QString capsuleStyleSheet(int level);
    static QString bandImagePath(int level);

private:
    QWidget* m_background = nullptr;
    QLabel* m_rect = nullptr;
    QLabel* m_pic = nullptr;
};
