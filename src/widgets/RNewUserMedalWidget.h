// The 109 x 52 medal card of the user card: one level (charm, wealth or
// platform) with its image, "LV." number, caption and a banded gradient.
#pragma once

#include <QWidget>

class QLabel;

class RNewUserMedalWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RNewUserMedalWidget(QWidget* parent = nullptr);
    ~RNewUserMedalWidget() override;

    void setCharmLevel(int level);
    void setFunLevel(int level);
    void setPlatformLevel(int level);

    // The gradient colours (start, end) of a charm or wealth level; empty texts
    // outside the table.
    static QPair<QString, QString> charmColours(int level);
    static QPair<QString, QString> funColours(int level);

private:
    QLabel* m_main = nullptr;
    QLabel* m_level = nullptr;
    QLabel* m_levelIcon = nullptr;
    QLabel* m_caption = nullptr;
};
