// The prop cards of the web gift panel: rPropCard asks the user to have
// customer service apply a card (a pretty-number card, for example) and opens
// that chat; useInvisibleCard uses an invisibility card at once.
#pragma once

#include "widgets/MoveWidget.h"

#include <QtPromise>

class QLabel;

class rPropCard : public MoveWidget
{
    Q_OBJECT
public:
    explicit rPropCard(QWidget* parent = nullptr);

    void setPropCard(const QString& text, const QString& giftId);

    QString giftId() const { return m_giftId; }
    QLabel* textLabel() const { return m_text; }
    QLabel* pictureLabel() const { return m_picture; }

public slots:
    void openKeFu();

private:
    QLabel* m_text = nullptr;
    QLabel* m_picture = nullptr;
    QString m_giftId;
};

// Uses the invisibility card; the outcome is told by RLiveMgr::sigShowToast.
// Resolves when the server took the card.
QtPromise::QPromise<void> useInvisibleCard(const QString& cardId);
