// The week-star card of a gift: the gift (picture, name, price, description)
// and last week's top receiver and top sender of it, fetched anew each time
// the card opens. A popup window that closes on a click elsewhere.
#pragma once

#include <QWidget>

class QLabel;

class rWeekStarW : public QWidget
{
    Q_OBJECT
public:
    explicit rWeekStarW(QWidget* parent = nullptr);

    // Resets the users, asks for the gift's week stars and, once answered
    // either way, fills the gift and shows the card where the caller put it.
    void showWeekStarInfo(const QString& giftId);

    QLabel* label(const char* objectName) const;
    // Fits the card to the description's number of lines.
    void adjustToText(const QString& text);

private:
    void resetUsers();
    void setWeekStarUsers(const QString& charmId, const QString& charmName, const QString& charmNum,
        const QString& richId, const QString& richName, const QString& richNum);
    void setGiftInfo(const QString& giftId);
    void showLogo(QLabel* label, const QString& userId, const QString& headUrl);

    QWidget* m_main = nullptr;
};
