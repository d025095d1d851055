// The common base of the lucky-bag widgets and the gift detail popups a gift
// panel opens for a selected gift: one interface keyed by gift id, and a
// signal telling the owner the popup window lost activation.
#pragma once

#include <QStringList>
#include <QWidget>

class rLuckyBagBase : public QWidget
{
    Q_OBJECT
public:
    explicit rLuckyBagBase(QWidget* parent);
    ~rLuckyBagBase() override;

    // Whether this popup is the one to open for the gift.
    virtual bool hasGift(const QString& giftId);
    // Shows the popup for the gift (the base only shows it).
    virtual void openLuckyBag(const QString& giftId);
    // Reloads the popup's data from the server.
    virtual void refresh();
    // Returns the popup to its initial state.
    virtual void reset();
    virtual QStringList giftIds();

signals:
    // On a later turn after each window deactivation, once it was handled.
    void sigWindowDeactive(rLuckyBagBase* bag);

protected:
    bool event(QEvent* event) override;
};

Q_DECLARE_METATYPE(rLuckyBagBase*)
