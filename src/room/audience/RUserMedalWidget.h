// A small badge of one of a user's distinctions: a fans club's guard medal, a
// wealth level, a platform level or a noble level, as an icon, a number or
// name and a caption on a rounded background of the distinction's colours.
#pragma once

#include <QWidget>

class QLabel;

class RUserMedalWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RUserMedalWidget(QWidget* parent = nullptr);
    ~RUserMedalWidget() override;

    // A guard medal of name held for days (30, 180 or 360).
    void setGuardMedal(const QString& name, int days);
    void setFunLevel(int level);
    void setPlatformLevel(int level);
    void setNobleLevel(int level);

private:
    QWidget* m_container = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_num = nullptr;
    QLabel* m_name = nullptr;
};
