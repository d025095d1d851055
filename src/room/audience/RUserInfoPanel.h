#pragma once

#include "service/images/E_LoadImageType.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class FramelessShell;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class RNewUserMedalWidget;
class RSexAndAgeWidget;
class WidgetFlash;
class rInterestCardWidget;
class rLiveRoomButton;
class rMedalWallWidget;

// The card that shows one user's profile to the anchor: avatar and head
// frame, nickname coloured by the VIP package, noble strip and icon, account
// or pretty number, sex and age, level badges, slogan, interest-card likes and
// medal count, and the actions follow, add friend, greet, chat, report,
// follow into the user's room, interest card and medal wall. Everything shown
// comes from the caches; the card only sends its actions' requests.
class RUserInfoPanel : public QWidget
{
    Q_OBJECT

public:
    explicit RUserInfoPanel(const QString& userId, QWidget* parent = nullptr);
    ~RUserInfoPanel() override;

    // Fills the card again from the caches.
    void showUser(const QString& userId);
    QString userId() const { return m_userId; }

    // The interest card and the medal wall opened from this card, while they are open.
    rInterestCardWidget* interestCard() const;
    rMedalWallWidget* medalWall() const;

signals:
    void sigClose(QString userId);

protected slots:
    void sltRequestConcernFinsh(QString userid);
    void sltToShowImage(QString userId, QString imagePath, E_LoadImageType pType);
    void sltUserPanelToEnterLiveRoom(QString roomId);

private slots:
    void sltInterestBtnClicked();
    void sltMedalWallBtnClicked();
    void sltUpdateLikesDisplay();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm(FramelessShell* shell);
    void updateImageFrame(const QString& userId);
    void updateUserInfo(const QString& userId);
    void showAvatar(const QString& path);
    void report();
    void addFriend();
    void follow();
    void startChat();
    void placeBeside(QWidget* popup);

    bool m_isFriend = false;
    QString m_userId;
    QString m_reportName; // the name the report shows
    QPointer<rInterestCardWidget> m_interestCard;
    QPointer<rMedalWallWidget> m_medalWall;

    QFrame* m_frame = nullptr;
    QWidget* m_main = nullptr;
    QLabel* m_imageBG = nullptr;
    QPushButton* m_close = nullptr;
    QFrame* m_logoStyle = nullptr;
    QLabel* m_logo = nullptr;
    QLabel* m_imageFrame = nullptr;
    WidgetFlash* m_flash = nullptr;
    QRadioButton* m_report = nullptr;
    QLabel* m_nickName = nullptr;
    QLabel* m_slogan = nullptr;
    QLabel* m_noble = nullptr;
    QWidget* m_fansGroup = nullptr;
    RSexAndAgeWidget* m_sexAge = nullptr;
    QLabel* m_vip = nullptr;
    QLabel* m_cuteNumber = nullptr;
    QLabel* m_id = nullptr;
    RNewUserMedalWidget* m_charmBox = nullptr;
    RNewUserMedalWidget* m_funLevelBox = nullptr;
    RNewUserMedalWidget* m_levelBox = nullptr;
    QLabel* m_interestValue = nullptr;
    QLabel* m_medalWallValue = nullptr;
    QPushButton* m_interestButton = nullptr;
    QPushButton* m_medalWallButton = nullptr;
    rLiveRoomButton* m_liveRoomButton = nullptr;
    QLabel* m_separator = nullptr;
    QPushButton* m_addFri = nullptr;
    QPushButton* m_concern = nullptr;
    QPushButton* m_greeting = nullptr;
    QPushButton* m_chating = nullptr;
};
