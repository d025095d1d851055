// The PK tier badge: a square tier icon over the left end of a background
// strip, both read from the skin folder. The owner hands it a level; the badge
// says through sigAdjustPkLevel whether it now shows a tier, and its enabled
// flag keeps that answer.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

class RPkLevel : public QWidget
{
    Q_OBJECT
public:
    explicit RPkLevel(QWidget* parent = nullptr);

    // A positive level shows its pictures and enables the badge; zero or less
    // clears it. Always emits sigAdjustPkLevel.
    void setLevel(int level);
    // Empties both pictures, disables the badge, emits sigAdjustPkLevel(false).
    void clearLevel();

    // The tier's name for levels 1 to 6; empty otherwise.
    static QString levelName(int level);
    // The picture files of a level, relative to the working directory.
    static QString iconPath(int level);
    static QString backgroundPath(int level);
    // The picture of a rank among the last fight's first ones.
    static QString topRankPath(int rank);

signals:
    void sigAdjustPkLevel(bool bShow);

private:
    QWidget* m_main = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_bg = nullptr;
};
