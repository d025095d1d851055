// The anchor's room decoration window: the corner marks and the room frames
// the anchor owns, a preview of the room picture with the chosen mark and
// frame, and one button per page that puts the selected item into use or
// takes it off. Which item is in use is the server's: after a change the list
// is loaded again.
#pragma once

#include "rnetwork/RProtoBufMessage.h"
#include "rnetwork/RRServerResponse.h"
#include "room/settings/RFrameItem.h"
#include "room/settings/RMarkItem.h"

#include <QtPromise>

#include <QButtonGroup>
#include <QObjectCleanupHandler>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;
class QSpacerItem;
class QStackedWidget;

class RMarkWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RMarkWidget(QWidget* parent = nullptr);
    ~RMarkWidget() override;

    // Opens on the mark page and loads both lists; the window stays where it
    // was last.
    void showWidget();
    void requestLabelInfo();
    void requestFrameInfo();
    void setCurLabel(const stAnchorLabelInfo& info);
    void setCurFrame(const stRoomFrameInfo& info);
    void clearLabels();
    void clearFrames();
    void setCurrentPage(int index);

    stAnchorLabelInfo currentLabel() const { return m_curLabel; }
    stRoomFrameInfo currentFrame() const { return m_curFrame; }
    int labelCount() const { return m_labelCount; }
    int frameCount() const { return m_frameCount; }

private slots:
    void slot_btnClicked(int id);
    void slot_btnFrameClicked(int id);

private:
    struct Page
    {
        QWidget* page = nullptr;
        QPushButton* save = nullptr;
        QWidget* contents = nullptr;
        QGridLayout* grid = nullptr;
        QLabel* empty = nullptr;
        QSpacerItem* hSpacer = nullptr;
        QSpacerItem* vSpacer = nullptr;
    };
    Page buildPage(const char* pageName, const char* saveName, const char* areaName, const char* contentsName,
        const char* gridName, const char* emptyName, const QString& emptyText);
    // The spacers that hold a short grid to the top left.
    static void placeSpacers(const Page& page, int count);
    void showRoomPicture(const QString& url);
    // The continuation of both lists' requests: once the reply's list has
    // come (the window still open), the room picture it names is shown and
    // show fills the page from the list; a failed reply changes nothing.
    void onOwnItems(
        const QtPromise::QPromise<RRServerResponse>& request, std::function<void(const RProtoMsgPtr& list)> show);
    void closeWindow();
    void saveLabel();
    void saveFrame();

    QLabel* m_show = nullptr;
    QLabel* m_mark = nullptr;
    QLabel* m_frame = nullptr;
    QLabel* m_anchorPoint = nullptr;
    QStackedWidget* m_stack = nullptr;
    QPushButton* m_markTab = nullptr;
    QPushButton* m_frameTab = nullptr;
    Page m_markPage;
    Page m_framePage;

    QButtonGroup m_markGroup;
    QButtonGroup m_frameGroup;
    stAnchorLabelInfo m_curLabel;
    stRoomFrameInfo m_curFrame;
    QString m_roomUrl;
    int m_labelCount = 0;
    int m_frameCount = 0;
    QObjectCleanupHandler m_labelCells;
    QObjectCleanupHandler m_frameCells;
    QString m_selectedLabelId;
    QString m_selectedFrameId;
};
