// The "对战模式" window: challenge a friend anchor or let the server pick a
// random opponent. Choosing closes it and sends one request; closing it
// without a choice ends the inviter's flow.
#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

class RChooseFriWidget;

// One friend anchor offered for a PK invitation.
struct FightFriendItem
{
    QString userId;
    QString headUrl;
};

class RChoosePkType : public QWidget
{
    Q_OBJECT
public:
    explicit RChoosePkType(QWidget* parent = nullptr);
    ~RChoosePkType() override;

    void chooseFriendPk();
    void chooseRandomPk();

    RChooseFriWidget* friendChooser() const { return m_friChooser.data(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QSharedPointer<RChooseFriWidget> m_friChooser;
    bool m_releaseOnClose = true;
};
