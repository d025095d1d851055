// The charm-level badge: a level image over a tier-coloured background image;
// it can shrink to the bare image.
#pragma once

#include <QWidget>

class QLabel;

class RCharmLevel : public QWidget
{
    Q_OBJECT
public:
    explicit RCharmLevel(QWidget* parent = nullptr);
    ~RCharmLevel() override;

    void setLevel(int level);
    void setIconSize(int w, int h);
    void setMouseHover(bool hover);

    // The charm tier and the level within it; with the next step, followed by
    // the logged-in user's charm points to the next tier.
    static QString toolTipText(int level, bool withNextStep);

    // The skin paths of a level's image and tier background (empty: none).
    static QString levelImagePath(int level);
    static QString backgroundPath(int level);

private:
    QWidget* m_main = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_background = nullptr;
};
