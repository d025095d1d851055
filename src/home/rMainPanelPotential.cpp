// The home window's potential-user tab and the information library entry of
// its messages page.
#include "home/rMainPanel.h"
#include "widgets/WindowPolicy.h"

#include "home/PotentialUserHead.h"
#include "live/manager/RLiveMgr.h"
#include "live/manager/RPotentialUserModel.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/QMyButton.h"
#include "widgets/SkinStyle.h"
#include "widgets/rComboBox.h"
#include "widgets/rSignalsMgr.h"

#include <QDebug>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QtPromise>

namespace {

// Applies a "PotentialUserCmd.getHidePotentialFlag" reply to the library entry.
void applyHidePotentialFlag(QPointer<rMainPanel> self, const RRServerResponse& response)
{
    // The reply can arrive after the panel is destroyed; the QPointer then reads null and there is
    // no widget left to update.
    if (!self) {
        return;
    }
    // Throwing inside a then handler rejects the promise. The caller's empty fail handler swallows
    // it, so after an error the row keeps the visibility and text it had.
    if (response.state != 1) {
        throw RRPromiseError(getResponseErrorText(response), response.state);
    }
    const Ui_rLiveMainPanel& ui = self->form();
    if (!response.message) {
        ui.potential.row->hide();
        return;
    }
    // A field that can't be read leaves its widget unchanged. A type of 0 hides the row and any
    // other value, such as 2, shows it; the text is updated even when the row is hidden.
    qint32 type = 0;
    if (response.message->getInt32(QStringLiteral("type"), &type)) {
        ui.potential.row->setVisible(type != 0);
    }
    QString text;
    if (response.message->getString(QStringLiteral("potentialMsg"), &text)) {
        ui.potential.content->setText(text);
    }
}

void requestHidePotentialFlag(QPointer<rMainPanel> self)
{
    RLiveMgr::getHidePotentialFlag()
        .then([self](const RRServerResponse& response) { applyHidePotentialFlag(self, response); })
        .fail([] {});
}

} // namespace

// Sets up the tab in dependency order: entry visibility first, then the combo box popup, the list,
// and last the signals that load and refresh it. List data is not requested here; that starts with
// a radio button or the sort box.
void rMainPanel::initPotentialUserPage()
{
    sltPotentialUserSwitch();
    connect(RSystemConfigMgr::getInstance(), &RSystemConfigMgr::sigChangeSystemConfigData, this,
        &rMainPanel::sltPotentialUserSwitch);
    connect(
        rSignalsMgr::getInstance(), &rSignalsMgr::sigPotentialUserSwitch, this, &rMainPanel::sltPotentialUserSwitch);
    RLiveMgr::getInstance()->getHideFlag(RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"))).fail([] {});

    // All three stay hidden until sltUpdatePotentialUserListData knows whether there are rows, so
    // neither an empty list nor the "no data" widget flashes up early.
    m_ui.comboBox->hide();
    m_ui.widget_noStyle->hide();
    m_ui.listView->hide();

    m_comboPopupView = new QListView();
    m_comboPopupView->setCursor(Qt::PointingHandCursor);
    // setView must come before window() is asked for: until the combo box adopts the view, the
    // parentless view is its own window, and the flags would go to it instead of to the popup
    // container.
    m_ui.comboBox->setView(m_comboPopupView);
    if (QWidget* popup = m_comboPopupView->window()) {
        popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        peltra::shapeToWhatItDraws(popup);
    }
    connect(m_ui.comboBox, &QComboBox::currentTextChanged, this, &rMainPanel::sltComboBoxCurrentTextChanged);

    QListView* list = m_ui.listView;
    list->setModel(RLiveMgr::getInstance()->getPotentialUserModel());
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUpdatesEnabled(true);
    // The view does not take ownership of a delegate, so this one is a panel member and has to
    // outlive the list's use of it.
    list->setItemDelegate(&m_potentialDelegate);
    repaintOnHeadDownloads(list);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    bool ok = false;
    const QString scrollStyle = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &ok);
    if (ok) {
        list->verticalScrollBar()->setStyleSheet(scrollStyle);
    }

    // Reaching the bottom of the scroll bar is what asks for the next page.
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, &rMainPanel::sltGetPotentialUserList);
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigUpdatePotentialUserListData, this,
        &rMainPanel::sltUpdatePotentialUserListData);
    connect(m_ui.radioButton_today, &QRadioButton::toggled, this, &rMainPanel::sltToggledTodayList);
    connect(m_ui.radioButton_threeDaysAgo, &QRadioButton::toggled, this, &rMainPanel::sltToggledThreeDaysAgoList);
    connect(m_ui.radioButton_sevenDaysAgo, &QRadioButton::toggled, this, &rMainPanel::sltToggledSevenDaysAgoList);
}

void rMainPanel::initPotentialInfoEntry()
{
    connect(m_ui.potential.button, &QMyButton::doubleClicked, this, [this] {
        m_ui.potential.point->hide();
        RLiveMgr::getInstance()->getPotentialUserListWidget();
    });
    QPointer<rMainPanel> self(this);
    // The context object is the config manager, not the panel, so destroying the panel does not
    // drop this connection. The QPointer test is what makes later signals do nothing.
    connect(
        RPublicConfigMgr::getInstance(), &RPublicConfigMgr::sigUpdateFinished, RPublicConfigMgr::getInstance(),
        [self] {
            if (self) {
                requestHidePotentialFlag(self);
            }
        },
        Qt::DirectConnection);
    requestHidePotentialFlag(self);
}

// Shows the tab's button and label only if setting 73 parses as the number 1 and
// m_potentialUserSwitch is false. A missing or non-numeric value hides them.
void rMainPanel::sltPotentialUserSwitch()
{
    bool number = false;
    const int value = RSystemConfigMgr::getInstance()->getInfoById(QStringLiteral("73")).configValue.toInt(&number);
    const bool shown = number && value == 1 && !rSignalsMgr::getInstance()->m_potentialUserSwitch;
    m_ui.radioButton_PotentialUser->setVisible(shown);
    m_ui.label_PotentialUser->setVisible(shown);
}

// Shared by the three radio buttons. Switching from one to another emits toggled twice, and the
// button being turned off is ignored here, so one choice leads to one reload.
void rMainPanel::togglePotentialType(int type, bool checked)
{
    if (!checked) {
        return;
    }
    // The type is stored first because setCurrentIndex(0) below can run
    // sltComboBoxCurrentTextChanged, which reads it. When m_potentialOrder is true, nothing is
    // requested directly; the reload is left to that text change.
    m_potentialType = type;
    if (!m_potentialOrder) {
        requestPotentialUserList(type, false);
    }
    m_ui.comboBox->setCurrentIndex(0);
}

void rMainPanel::sltToggledTodayList(bool checked)
{
    togglePotentialType(1, checked);
}

void rMainPanel::sltToggledThreeDaysAgoList(bool checked)
{
    togglePotentialType(2, checked);
}

void rMainPanel::sltToggledSevenDaysAgoList(bool checked)
{
    togglePotentialType(3, checked);
}

void rMainPanel::sltComboBoxCurrentTextChanged(QString)
{
    // "倒序" (descending) maps to false and "正序" (ascending) to true. Any other text, such as the
    // empty text of a cleared box, requests nothing.
    const QString text = m_ui.comboBox->currentText();
    if (text == QStringLiteral("倒序")) {
        requestPotentialUserList(m_potentialType, false);
    } else if (text == QStringLiteral("正序")) {
        requestPotentialUserList(m_potentialType, true);
    }
}

// Starts a list over: the model is cleared before its row count is taken as the start index. The
// order is remembered so that sltGetPotentialUserList fetches later pages in the same order.
void rMainPanel::requestPotentialUserList(int type, bool order)
{
    RPotentialUserModel* model = RLiveMgr::getInstance()->getPotentialUserModel();
    model->clearPotentialUsers();
    const int index = model->rowCount();
    m_ui.listView->verticalScrollBar()->setSliderPosition(0);
    m_potentialOrder = order;
    RLiveMgr::getInstance()
        ->getPotentialUserList(type, index, order, false)
        .then([] { emit rSignalsMgr::getInstance()->sigUpdatePotentialUserListData(); })
        .fail([] {});
}

void rMainPanel::sltGetPotentialUserList(int value)
{
    // A list with nothing to scroll (an empty or freshly reset list has the
    // range 0 to 0) asks for no next page: its first page is on the way.
    const QScrollBar* bar = m_ui.listView->verticalScrollBar();
    const int index = RLiveMgr::getInstance()->getPotentialUserModel()->rowCount();
    // With a maximum of 600 and 40 rows loaded, a value of 600 requests from index 40, while 599
    // requests nothing.
    if (value != bar->maximum() || bar->maximum() <= 0 || index == 0 || m_potentialLoading) {
        return;
    }
    // Set before the request goes out, so further scrolling at the bottom can't ask for the same
    // index twice.
    m_potentialLoading = true;
    QPointer<rMainPanel> self(this);
    RLiveMgr::getInstance()
        ->getPotentialUserList(m_potentialType, index, m_potentialOrder, true)
        .then([index] {
            qInfo().noquote() << QStringLiteral("正在拉取潜力用户列表...") << index;
            emit rSignalsMgr::getInstance()->sigUpdatePotentialUserListData();
        })
        .finally([self] {
            // finally runs on success and failure alike, so a failed page does not block paging;
            // the next scroll to the bottom tries again.
            if (self) {
                self->m_potentialLoading = false;
            }
        })
        .fail([] {});
}

void rMainPanel::sltUpdatePotentialUserListData()
{
    if (RLiveMgr::getInstance()->getPotentialUserModel()->rowCount() > 0) {
        m_ui.widget_noStyle->hide();
        m_ui.listView->show();
        // Type 1, today's list, has no sort box; types 2 and 3 do.
        m_ui.comboBox->setVisible(m_potentialType != 1);
        m_ui.listView->update();
    } else {
        m_ui.widget_noStyle->show();
        m_ui.listView->hide();
        m_ui.comboBox->hide();
    }
}
