// The anchor's room settings panel: a narrow frameless popup of option cells
// that open a setting, hand on to another window, or run the own connect-mic
// application in another anchor's room. Which cells show depends on the
// login role, the live mode and the room role.
#pragma once

#include <QMap>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class RDisconnectMic;
class RConnectMicType;
class RMarkWidget;
class RSetLiveMicWidget;
class RSetLiveRoomSpeakSpend;
class RTalentShow;
class RWelcomeWordWidget;

class RRoomOptionPanel : public QWidget
{
    Q_OBJECT
public:
    explicit RRoomOptionPanel(QWidget* parent = nullptr);
    ~RRoomOptionPanel() override;

    // Shows the cells for the current live mode and role and the state of the
    // apply cell.
    void updateOptionButtons();
    // Whether the room takes connect-mic applications, shown by its cell icon.
    void setConnectMicIcon(bool on);
    void updateTalentIcon();
    // The vote cell shows only when asked to and the public item "304" is not 0.
    void setVoteOptionVisible(bool visible);

    // What a press on the decoration cell and on the video cell does.
    void showMarkWidget();
    void showVideoSettings();

    bool connectMicSwitch() const { return m_connectMicSwitch; }
    QWidget* cell(const QString& objectName) const { return m_cells.value(objectName); }
    RDisconnectMic* disconnectMicDialog() const { return m_disconnectMic; }
    RConnectMicType* connectMicTypeDialog() const { return m_connectMicType; }
    RSetLiveRoomSpeakSpend* speakSpendDialog() const { return m_speakSpend.data(); }
    RSetLiveMicWidget* micSettingDialog() const { return m_micSetting.data(); }
    RTalentShow* talentDialog() const { return m_talentShow.data(); }
    RMarkWidget* markWidget() const { return m_markWidget.data(); }

signals:
    void sigCloseRedPoint(bool status);
    void sigToShowBlackListWidget();
    void sigToShowSpendWidget(int spendNum);
    void sigToShowTalentWidget();
    void sigToShowOperationMic();
    void sigToShowMicSetting();
    // The anchor's stored welcome words (empty when none are stored yet).
    void sigToShowWelcomeWidget(QStringList listInfo);

public slots:
    // Asks to leave the mic and close the live room.
    void sltAskDisconnectMic();

private slots:
    void sltToShowOperationMic();
    void sltToShowBlackListWidget();
    void sltUpdateVisible();
    void sltToShowWelcomeWidget(QStringList listInfo);
    void sltToShowSpendWidget(int spendNum);
    void sltToShowTalentWidget();
    void sltToShowMicSetting();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* addCell(const QString& cellName, const QString& buttonName, const QString& icon, const QString& labelName,
        const QString& caption, int captionWidth);
    void pressCell(QWidget* cell);
    void pressVote();
    void centreAndShow(QWidget* window);
    void setApplyCell(const QString& icon, const QString& caption);

    void pressWelcome();
    void pressSpend();
    void pressMicSetting();
    // The channel job of the own member record in the current room, 30
    // without one.
    static int ownJobId();

    RDisconnectMic* m_disconnectMic = nullptr;
    RConnectMicType* m_connectMicType = nullptr; // video or voice, before applying
    // A window of its own, kept for the panel's lifetime.
    QScopedPointer<RWelcomeWordWidget> m_welcomeWidget;
    QScopedPointer<RSetLiveRoomSpeakSpend> m_speakSpend;
    QScopedPointer<RSetLiveMicWidget> m_micSetting;
    QScopedPointer<RTalentShow> m_talentShow;
    // Built on the first press of the decoration cell.
    QSharedPointer<RMarkWidget> m_markWidget;
    bool m_connectMicSwitch = false;
    bool m_onMic = false;
    bool m_applying = false;
    bool m_voteRedPointDismissed = false;
    QMap<QString, QWidget*> m_cells;
    QList<QWidget*> m_cellOrder;
    QLabel* m_voteRedPoint = nullptr;
    QPushButton* m_connMicButton = nullptr;
    QPushButton* m_performButton = nullptr;
    QPushButton* m_micButton = nullptr;
    QLabel* m_micLabel = nullptr;
};
