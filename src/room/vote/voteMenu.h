// The vote panel: one frameless window per process in which the anchor follows
// the room's votes. The current-vote tab shows the running vote (refreshed
// every 5 s while the panel is shown, and on demand through a 1 s rate
// window); the record tab lists the room's ended votes, paged in as the list
// is scrolled to its end.
#pragma once

#include "room/vote/E_VoteTabType.h"
#include "widgets/LabelToast.h"
#include "widgets/MaskWidget.h"

#include <QDateTime>
#include <QPoint>
#include <QTimer>
#include <QVector>
#include <QWidget>

class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class rVoteRecord;
class rVoting;

class voteMenu : public QWidget
{
    Q_OBJECT
public:
    static voteMenu* getInstance();

    // Asks for the room's running vote; calls within the rate window collapse
    // into one request when the window ends.
    void requestVoteInfo();
    // The first page of the room's vote history.
    void requestVoteHistory();
    // The next call of requestVoteInfo is never deferred.
    void resetVoteState();
    void showToast(const QString& text);
    // Votes with free tickets for an option of the running vote.
    void requestFreeTicketVote(const QString& optionId, int ticketNum);
    // Lays a dialog of the running vote over the panel, centred, with the
    // panel's mask behind it until the dialog finishes.
    void showDialogOverMask(QDialog* dialog);

    rVoting* votingWidget() const { return m_votingWidget; }
    bool isRequestingVoteInfo() const { return m_bRequestingVoteInfo; }
    const QVector<rVoteRecord*>& recordWidgets() const { return m_recordWidgets; }

    // The refresh period while shown and the rate window (shortened by tests).
    static int s_votingInfoRefreshMs;
    static int s_requestWindowMs;

public slots:
    void openVoteMenu(E_VoteTabType tabType, bool bOnlyShowed);
    void openVoteMenu(E_VoteTabType tabType);
    void openVoteMenu();

protected slots:
    void sltToggledVoting(bool checked);
    void sltToggledRecord(bool checked);
    void sltShowVoteHistory(int index);
    void sltShowToast(const QString& text);
    void sltHasVoting(bool bHasVoting);
    void sltRequestVoteHistoryByScrollBar(int value);
    void sltTimerVotingInfo();
    void sltTimerDelayRequestVoteInfo();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    explicit voteMenu(QWidget* parent = nullptr);
    ~voteMenu() override;

    void setupUi();
    void showVotingPage();
    void updateCenterStyle();
    void changeTabStyle(bool votingSelected);
    void addVoteRecords(int count);
    void clearVoteRecords();

    // The form.
    QFrame* frame = nullptr;
    QLabel* label_voting = nullptr;
    QLabel* label_record = nullptr;
    QLabel* label_top = nullptr;
    QWidget* widget_center = nullptr;
    QStackedWidget* stackedWidget_center = nullptr;
    QWidget* page_voting = nullptr;
    QWidget* page_record = nullptr;
    QScrollArea* scrollArea_voting = nullptr;
    rVoting* m_votingWidget = nullptr;
    QWidget* widget_noStyle_voting = nullptr;
    QScrollArea* scrollArea_record = nullptr;
    QWidget* recordWidget = nullptr;
    QWidget* widget_noStyle_record = nullptr;
    QPushButton* pushButton_close = nullptr;
    QRadioButton* radioButton_voting = nullptr;
    QRadioButton* radioButton_record = nullptr;

    LabelToast m_toast;
    QVBoxLayout* m_recordLayout = nullptr;
    QVector<rVoteRecord*> m_recordWidgets;
    bool m_bRequestingHistory = false;
    MaskWidget m_maskWidget;
    QTimer m_votingInfoTimer;
    bool m_bRequestingVoteInfo = false;
    QDateTime m_lastRequestTime;
    QTimer m_delayRequestTimer;
    bool m_bDelayRequest = false;
    bool m_bRequestingFreeVote = false;
};
