// The anchor's home window: the first window after sign-in, which stays until
// the process ends. Its frame (dragging, docking at the top screen edge, the
// tray, hiding instead of closing, the exit through the tray), the profile
// header, and the contacts, potential-user and messages pages.
#pragma once

#include "home/RNewPotentialUserDelegate.h"
#include "home/rMainPanelForm.h"
#include "service/images/E_LoadImageType.h"

#include <QAction>
#include <QLineEdit>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <functional>

class FlowLayout;
class IMToolBox;
class rAddFri;
class rFansInfoWidget;
class LabelToast;
class QAbstractButton;
class QListView;
class RAnchorMic;
class RAsynLabel;
class RFunLevelIconDynamic;
class RMessageWarnWidget;
class RStateRadioMessage;
class WidgetFlash;
class rCreateFans;
struct MessageInfo;

class rMainPanel : public QWidget
{
    Q_OBJECT

public:
    explicit rMainPanel(QWidget* parent = nullptr);
    ~rMainPanel() override;

    // The user text of a message of the message template table, with the
    // product placeholders and the numbered arguments filled in.
    static QString formatMessageText(const QString& msgId, QStringList params);
    // Rows of the badge row for badge widths in order (a badge wider than the
    // row stops the count), and the header heights that follow from them.
    static int badgeRowCount(const QVector<int>& widths);
    static int headerHeightForRows(int rows);
    static int userInfoHeightForRows(int rows);

    // The modal "是"/"否" question; true only for "是".
    bool askYesNo(const QString& text);
    void showToast(const QString& text);
    void saveHallGeometry();
    void refreshUnreadPoints();
    // Shows the profile of the signed-in user; other ids are ignored.
    void updateUserInfo(const QString& userId);
    void updateHeadFrame(const QString& userId);
    void finishSloganEdit();
    void refreshMessagePoint(int tabType);

    // The tray's "退出" once the live is left: the friend chats close, the
    // account signs out (waiting at most s_logoutTimeoutMs) and the program
    // ends with status 0. Asked again meanwhile, it does nothing more.
    void quitApplication();

    QAbstractButton* startLiveButton() const;
    RAnchorMic* anchorMic() const { return m_anchorMic; }
    // The friend-list sections of kinds 1 to 3.
    IMToolBox* section(int type) const;
    const Ui_rLiveMainPanel& form() const { return m_ui; }
    QLineEdit* sloganEditor() { return &m_sloganEdit; }
    bool redPoint(int tabType) const { return m_redPoints.value(tabType, false); }

    // Time-outs and waits, shortened by tests.
    static int s_logoutTimeoutMs;
    static int s_unreadDebounceMs;
    // Whether the desktop offers a tray: -1 asks the system, 0 no, 1 yes.
    // Without a tray, close and minimise minimise instead of hiding.
    static int s_trayAvailable;
    // How often the window looks whether a tray came (or went), in ms.
    static int s_trayWatchMs;
    // The top edge band (in pixels) that drags the window.
    static constexpr int kDragBand = 118;

protected slots:
    void sltTrayOpen();
    void sltTrayExit();
    void sltTrayActivated(QSystemTrayIcon::ActivationReason reason);
    void sltToggledFri(bool checked);
    void sltToggledMsg(bool checked);
    void sltToggledPotentialUser(bool checked);
    void sltOpenLivePanelWidget();
    void sltRadioButtonConMic();
    void sltStartOfficialBroadcast(QString officialContent, int officialPlayCount);

    // Profile.
    void sltToSetUserLogo(QString userId, QString logoPath, E_LoadImageType pType);
    void sltEditorSlogan();
    void sltChangeSlogan(QString sloganText);
    void sltRequestChangeSloganFinsh(QString sloganText);
    void sltEnterChangePassWord();
    void sltCreateFans();
    void sltOpenWeb(const QString& link);

    // Contacts.
    void sltGetFriendFansList();
    void sltToShowFansUserInfoWidget();
    void sltToShowAddFriWidget();

    // Messages.
    void sltToShowNobleMessagesWidget();
    void sltToShowSystemMessagesWidget();
    void sltToShowMessageWarnWidget();
    void sltToShowSubscribeMessagesWidget();
    void sltRequestLastNewUserInfoFinsh(QString userId, int newNum);
    void sltInitRedPoint(QString tabId, QStringList contentList);

    // Potential users.
    void sltGetPotentialUserList(int value);
    void sltUpdatePotentialUserListData();
    void sltComboBoxCurrentTextChanged(QString argText);
    void sltToggledTodayList(bool checked);
    void sltToggledThreeDaysAgoList(bool checked);
    void sltToggledSevenDaysAgoList(bool checked);
    void sltPotentialUserSwitch();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initProfile();
    void initFriendsPage();
    void initMessagesPage();
    void initPotentialUserPage();
    void initNobleMessageRow();
    void initSystemMessageRow();
    void initFriendRequestRow();
    void initSubscribeRow();
    void initPotentialInfoEntry();
    void requestPotentialUserList(int type, bool order);
    void togglePotentialType(int type, bool checked);
    void hideToTray();
    // Hides the window with the windows it owns (see sltTrayOpen).
    void hideWithOwnWindows();
    // The close button: hidden while the tray's icon can bring it back,
    // otherwise the client ends as from the tray's menu.
    void closeToTray();
    bool trayAvailable() const;
    // Shows the tray icon while the desktop has a tray.
    void followTray();
    // The screen rectangle the window's position lies on.
    QRect dockScreenRect() const;
    void selectTab(QWidget* page, QLabel* selected);
    // Clears the list selection of the sections other than the one of the kind.
    void clearOtherSectionSelections(int type);

    // Messages page helpers.
    void requestPreview(int tabType, int origin);
    void applyPreview(int tabType, const MessageInfo& message);
    void openMessageWindow(int tabType);
    void connectRowDoubleClick(QMyButton* button, int tabType, int origin);
    QString previewText(const QString& msgId, const QStringList& params) const;
    void renderSubscription(const QString& msgId, const QStringList& params);
    void setNewsFlag(int tabType, int newNum);
    const MessageRowForm* rowOfTab(int tabType) const;

    // Profile helpers.
    void clearBadges();
    void addBadge(QWidget* badge, int width);
    void addMedalBadges(const QString& userId, int type);
    void downloadMedal(RAsynLabel* label, const QString& url, const QString& path);
    void layoutBadgeRows();
    QString elidedSlogan(const QString& text) const;

    RNewPotentialUserDelegate m_potentialDelegate;
    RStateRadioMessage* m_stateRadioMessage = nullptr;
    RAnchorMic* m_anchorMic = nullptr; // a window of its own
    IMToolBox* m_strangerBox = nullptr;
    IMToolBox* m_friendBox = nullptr;
    IMToolBox* m_closeFriendBox = nullptr;
    rFansInfoWidget* m_fansInfoWidget = nullptr; // a window of its own, made when first shown
    rAddFri* m_addFri = nullptr; // a window of its own, made when first shown
    LabelToast* m_toast = nullptr;
    RAsynLabel* m_headFrameLabel = nullptr;
    WidgetFlash* m_headFrameFlash = nullptr;
    FlowLayout* m_badgeLayout = nullptr;
    QVector<QWidget*> m_badges;
    RFunLevelIconDynamic* m_funLevelDynamic = nullptr;
    Ui_rLiveMainPanel m_ui;
    bool m_menuVisible = false;
    int m_potentialType = 0;
    bool m_potentialOrder = false;
    bool m_potentialLoading = false;
    QListView* m_comboPopupView = nullptr;
    QLineEdit m_sloganEdit;
    QString m_slogan;
    QMap<int, bool> m_redPoints;
    QTimer m_unreadTimer;
    QTimer m_trayWatch;
    int m_badgeWidth = 0;
    QString m_subscribeConfigId;
    QMap<int, RMessageWarnWidget*> m_messageWindows; // the message-centre window of each tab type
    QWidget* m_badgeBox = nullptr;
    QSharedPointer<rCreateFans> m_createFans; // made on the first press of the fans-club button
    QPointer<QAction> m_trayOpenAction;
    QPointer<QAction> m_trayExitAction;
    bool m_exiting = false;
    QVector<QPointer<QWidget>> m_hiddenWithHome; // brought back by sltTrayOpen
};
