// The anchor's start-vote dialog: one frameless window per process hosting
// the theme-vote and the anchor-vote editor. Opening it asks the server for
// the room's vote configuration first: a fresh vote, a stored one to edit, a
// vote under review, or a running vote (then the vote panel opens instead).
// It also ends the room's running vote on request.
#pragma once

#include "rnetwork/RRServerResponse.h"
#include "room/vote/rVoteCancelEdit.h"
#include "room/vote/rVoteConfig.h"
#include "widgets/LabelToast.h"
#include "widgets/MaskWidget.h"

#include <QWidget>
#include <QtPromise>

class QFrame;
class QLabel;
class QRadioButton;
class QStackedWidget;
class rVoteAnchorWidget;
class rVoteThemeWidget;

class rPostPoll : public QWidget
{
    Q_OBJECT
public:
    static rPostPoll* getInstance();

    void openPostPoll();
    // Posts a vote built from an editor's configuration; the dialog closes
    // when the server accepts it.
    static void createVoteSubject(const rVoteConfig& config);
    // Ends the room's running vote. The promise resolves when the server
    // ended it and rejects with the text the user was shown otherwise.
    QtPromise::QPromise<void> overVoteSubject();
    void showToast(const QString& text);
    // Lays a small dialog of the editors over the dialog, behind which the
    // mask stays until that dialog finishes.
    void showDialogOverMask(QDialog* dialog);

    rVoteThemeWidget* themeWidget() const { return page_theme; }
    rVoteAnchorWidget* anchorWidget() const { return page_anchor; }
    QStackedWidget* stackedWidget() const { return m_stackedWidget; }
    const rVoteConfig& voteConfig() const { return m_voteConfig; }
    rVoteCancelEdit* cancelEdit() { return &m_cancelEdit; }
    LabelToast* toastLabel() const { return label_toast; }
    QRadioButton* themeRadio() const { return radioButton_theme; }
    QRadioButton* liveRadio() const { return radioButton_live; }
    QFrame* unionFrame() const { return frame_union; }
    QFrame* themeFrame() const { return frame_theme; }
    static bool isRequestingConfig();

public slots:
    void sltButtonClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit rPostPoll(QWidget* parent = nullptr);
    ~rPostPoll() override;

    void setupUi();
    void showEditor();
    void resetPages();
    void applyConfigAnswer(const RRServerResponse& response);

    MaskWidget m_maskWidget;
    rVoteCancelEdit m_cancelEdit;
    rVoteConfig m_voteConfig;

    QFrame* frame_union = nullptr;
    QFrame* frame_theme = nullptr;
    QLabel* label_theme = nullptr;
    QLabel* label_live = nullptr;
    QRadioButton* radioButton_theme = nullptr;
    QRadioButton* radioButton_live = nullptr;
    QStackedWidget* m_stackedWidget = nullptr;
    rVoteThemeWidget* page_theme = nullptr;
    rVoteAnchorWidget* page_anchor = nullptr;
    LabelToast* label_toast = nullptr;
};
