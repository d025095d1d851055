/*
 * Runs the noble page. Strip, tab row, privilege area and bottom bar are built once in setupUi,
 * while the tabs and cells are made anew at each showNobleLevel. That call waits for the user's
 * noble record, picks a level and hands it to sltButtonClicked, as a switch of tabs does. There
 * the level is kept in m_nNobleLevel, which the purchase sheet, the auto-renew switch and later
 * user updates read, and showNobleInfo rewrites the bottom bar. Purchase sheet, preview and help
 * window share one covering layer, m_monLayer, which goes away when they close.
 */
#include "membership/rNobleMainWidget.h"

#include "live/manager/RLiveMgr.h"
#include "membership/NoblePayment.h"
#include "membership/NoblePreview.h"
#include "membership/rNobleImageWidget.h"
#include "membership/rNobleInfoWidge.h"
#include "membership/rNobleManager.h"
#include "rglobal/RNobilityListMgr.h"
#include "rglobal/rNoblePrivilegeMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/ConfigValue.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/LabelToast.h"
#include "widgets/PlacedLabel.h"
#include "widgets/Present.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtPromise>

namespace {

// The supernova: a special level without a tab, with its own expiry.
constexpr int kSupernovaLevel = 100;

// Shared by label_nums, label_info1 and label_info2.
const char kInfoStyle[] = "font-size: 12px; color: rgba(219, 219, 219, 1);";

using peltra::namedWidget;
using peltra::ownUserId;

// "yyyy-MM-dd" of an expiry in seconds, and the days left until it from the
// server's clock, a started day counting as a whole one.
QString expiryText(const QString& prefix, qint64 expirySeconds)
{
    // The date is in the machine's local time zone, while the days left are counted from the
    // server's clock.
    const QString date = QDateTime::fromSecsSinceEpoch(expirySeconds).toString(QStringLiteral("yyyy-MM-dd"));
    const qint64 left = expirySeconds - RLiveMgr::getInstance()->getServerTime();
    // With 90000 seconds left, the division gives 1 and the remainder of 3600 adds one, so 2 days
    // are shown; exactly 86400 seconds stay 1 day.
    const qint64 days = left / 86400 + (left % 86400 != 0 ? 1 : 0);
    return prefix + QStringLiteral("时间：%1（<font color=red>剩余%2天过期</font>）").arg(date).arg(days);
}

} // namespace

rNobleMainWidget::rNobleMainWidget(QWidget* parent)
    : QWidget(parent)
{
    auto* shell = new FramelessShell(this, windowFlags(), FramelessShell::Translucent);
    setupUi();
    // Must follow setupUi, whose resize gives the page the width used here.
    shell->dragBy(QRect(0, 1, width(), 47)); // the title strip

    connect(ui.pushButton_close, &QPushButton::clicked, this, &QWidget::close);
    connect(rUserInfoManager::getInstance(), &rUserInfoManager::sigUserInfoDataChanged, this,
        &rNobleMainWidget::sltUserInfoUpdate);
    // A switch of tabs emits this twice, once for the tab left and once for the tab chosen;
    // sltButtonClicked drops the first.
    connect(&m_buttonGroup, &QButtonGroup::idToggled, this, &rNobleMainWidget::sltButtonClicked);
    connect(ui.pushButtonBuy, &QPushButton::clicked, this, &rNobleMainWidget::sltPayForNoble);
    // Bound to clicked and not toggled: showNobleInfo sets the box from the record with
    // setChecked, which emits no clicked and so sends no request.
    connect(ui.checkBoxAuto, &QCheckBox::clicked, this, &rNobleMainWidget::sltSetAutoCheck);
    connect(
        rNobleManager::getInstance(), &rNobleManager::sigNobleAutoCheckAction, this,
        [this](bool, const QString& message) {
            if (!message.isEmpty()) {
                ui.labelToast->showText(message);
            }
        },
        Qt::QueuedConnection);

    // The layer is a value member with a parent. It is destroyed with the members, before the
    // QWidget base deletes the children, and leaves the child list then, so it is not deleted
    // twice.
    m_monLayer.setParent(this);
    m_monLayer.resize(size());
    m_monLayer.hide();
    m_payment = new NoblePayment(this);
    // However the sheet ends, the layer over the page goes with it. The preview below is wired the
    // same way.
    connect(m_payment, &QDialog::finished, &m_monLayer, &QWidget::close);
    m_payment->close();
    m_preview = new NoblePreview(this);
    connect(m_preview, &QDialog::finished, &m_monLayer, &QWidget::close);
    m_preview->close();
    // Having no parent, the help window would outlive the page; the destroyed signal below hands
    // it to deleteLater.
    m_infoWidget = new rNobleInfoWidge(nullptr);
    connect(this, &QObject::destroyed, m_infoWidget, &QObject::deleteLater);
    connect(m_infoWidget, &rNobleInfoWidge::sigCloseSpMonLayer, &m_monLayer, &QWidget::hide);
    connect(ui.pushButton_more, &QPushButton::clicked, this, &rNobleMainWidget::sltOpenNobilityWidget);
    ui.labelToast->hide();
}

rNobleMainWidget::~rNobleMainWidget() = default;

void rNobleMainWidget::setupUi()
{
    setObjectName(QStringLiteral("rNobleMainWidget"));
    resize(736, 713);
    setWindowTitle(QStringLiteral("贵族特权"));
    setStyleSheet(QStringLiteral("#rNobleMainWidget{background: rgba(13, 12, 26, 1);}\n"
                                 "QLabel{font-size: 14px; color: #FFFFFF; font-family: \"微软雅黑\";}"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    // Title strip.
    ui.widget_top = namedWidget(this, "widget_top");
    ui.widget_top->setFixedHeight(65);
    ui.label_top
        = peltra::placedLabel(ui.widget_top, "label_top", QRect(20, 0, 696, 74), QStringLiteral("成为贵族，举世瞩目"));
    ui.label_top->setFixedWidth(696);
    ui.label_top->setAlignment(Qt::AlignCenter);
    ui.label_top->setStyleSheet(
        QStringLiteral("font-size: 18px; color: #FFFFFF; background: rgba(13, 12, 26, 1); padding-right: 25px;"));
    ui.pushButton_more = new QPushButton(ui.widget_top);
    ui.pushButton_more->setObjectName(QStringLiteral("pushButton_more"));
    ui.pushButton_more->setGeometry(445, 30, 16, 16);
    ui.pushButton_more->setCursor(Qt::PointingHandCursor);
    ui.pushButton_more->setStyleSheet(
        QStringLiteral("#pushButton_more{border-image: url(:/about_bright.png);}\n"
                       "#pushButton_more:hover{border-image: url(:/Noble/noble/about_yellow.png);}"));
    ui.pushButton_close = new QPushButton(ui.widget_top);
    ui.pushButton_close->setObjectName(QStringLiteral("pushButton_close"));
    ui.pushButton_close->setGeometry(696, 16, 24, 24);
    ui.pushButton_close->setMaximumSize(24, 22);
    ui.pushButton_close->setCursor(Qt::PointingHandCursor);
    ui.pushButton_close->setStyleSheet(QStringLiteral(
        "#pushButton_close{border-image: url(:/panel_close.png); background: transparent; border-radius: 4px;}\n"
        "#pushButton_close:hover{background: #322B4E;}"));
    verticalLayout->addWidget(ui.widget_top);

    // Level tabs.
    ui.widget_button = namedWidget(this, "widget_button");
    ui.widget_button->setFixedHeight(35);
    // A zero-sized indicator removes the radio circle, so a tab reads as plain text and the chosen
    // one is told by its colour and underline.
    ui.widget_button->setStyleSheet(
        QStringLiteral("QRadioButton::indicator{width: 0px; height: 0px;}\n"
                       "QRadioButton{color: #FFFFFF; font-weight: 75; font-size: 14px; font-family: \"微软雅黑\"; "
                       "padding-right: 5px;}\n"
                       "QRadioButton:checked{color: #FFD4A7;}"));
    ui.horizontalLayout = new QHBoxLayout(ui.widget_button);
    ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    ui.horizontalLayout->setSpacing(0);
    ui.horizontalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addWidget(ui.widget_button);

    // Privileges area.
    ui.widget_images = new rNobleImageWidget(this);
    ui.widget_images->setObjectName(QStringLiteral("widget_images"));
    // The other rows have fixed heights of 65, 35 and 80, so this one takes the remaining 533 of
    // 713 px, and the bar's 80 px as well while the bar is hidden.
    ui.widget_images->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    ui.labelToast = new LabelToast(ui.widget_images);
    ui.labelToast->setObjectName(QStringLiteral("labelToast"));
    ui.labelToast->setGeometry(150, 20, 436, 40);
    ui.labelToast->setAlignment(Qt::AlignCenter);
    ui.labelToast->setStyleSheet(QStringLiteral("color: #FFFFFF; background: rgba(0, 0, 0, 50%);"));
    ui.labelOwn = peltra::placedLabel(ui.widget_images, "labelOwn", QRect(0, 90, 89, 37), QStringLiteral("当前拥有"));
    ui.labelOwn->setAlignment(Qt::AlignCenter);
    ui.labelOwn->setStyleSheet(
        QStringLiteral("border-top-right-radius: 18px; border-bottom-right-radius: 18px; "
                       "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(255, 216, 164, 255), "
                       "stop:1 rgba(228, 181, 132, 255)); color: rgba(69, 33, 3, 255); font-size: 16px;"));
    verticalLayout->addWidget(ui.widget_images);

    // Bottom bar.
    ui.widget_bottom = namedWidget(this, "widget_bottom");
    ui.widget_bottom->setFixedHeight(80);
    ui.widget_bottom->setStyleSheet(
        QStringLiteral("#widget_bottom{background: rgba(26, 27, 33, 1); border-bottom-left-radius: 12px; "
                       "border-bottom-right-radius: 12px;}"));
    // The sample numbers here and in the labels below are overwritten once a level is shown: this
    // label by sltButtonClicked, the info lines by showNobleInfo.
    ui.label_nums
        = peltra::placedLabel(ui.widget_bottom, "label_nums", QRect(29, 21, 91, 17), QStringLiteral("专属特权 6/18"));
    ui.label_nums->setStyleSheet(QLatin1String(kInfoStyle));
    ui.label_info1 = peltra::placedLabel(
        ui.widget_bottom, "label_info1", QRect(130, 21, 311, 17), QStringLiteral("开通288元（返利23100蓝钻）"));
    // expiryText returns its days inside a font tag, which must be rendered and not printed.
    ui.label_info1->setTextFormat(Qt::RichText);
    ui.label_info1->setStyleSheet(QLatin1String(kInfoStyle));
    ui.pushButtonBuy = new QPushButton(QStringLiteral("立即开通"), ui.widget_bottom);
    ui.pushButtonBuy->setObjectName(QStringLiteral("pushButtonBuy"));
    ui.pushButtonBuy->setGeometry(594, 20, 110, 40);
    ui.pushButtonBuy->setCursor(Qt::PointingHandCursor);
    ui.pushButtonBuy->setStyleSheet(QStringLiteral(
        "#pushButtonBuy{border-radius: 20px; background: #FFE3B4; color: rgba(48, 49, 63, 1); font-size: 16px; "
        "font-weight: bold;}\n"
        "#pushButtonBuy:hover{background: #FFEEC0;}\n"
        "#pushButtonBuy:disabled{background: grey;}"));

    ui.widgetNotPurchased = namedWidget(ui.widget_bottom, "widgetNotPurchased");
    ui.widgetNotPurchased->setGeometry(29, 45, 550, 20);
    ui.label_info2 = peltra::placedLabel(
        ui.widgetNotPurchased, "label_info2", QRect(0, 0, 241, 17), QStringLiteral("往后续费只需90元，返还9000蓝钻"));
    ui.label_info2->setStyleSheet(QLatin1String(kInfoStyle));
    ui.label_info2->setWordWrap(true);
    ui.label = peltra::placedLabel(ui.widgetNotPurchased, "label", QRect(271, 0, 51, 17),
        QStringLiteral("受益人：") + QString(25, QLatin1Char(' ')));
    ui.labelTarget
        = peltra::placedLabel(ui.widgetNotPurchased, "labelTarget", QRect(320, 0, 181, 17), QStringLiteral("无"));
    ui.labelTarget->setStyleSheet(QStringLiteral("font-size: 12px; color: rgba(255, 227, 180, 1);"));
    ui.labelTarget->setWordWrap(true);

    // Lies on the same rectangle as widgetNotPurchased. showNobleInfo hides both and then shows
    // one of them at most, so the two must not be visible together.
    ui.widgetPurchased = namedWidget(ui.widget_bottom, "widgetPurchased");
    ui.widgetPurchased->setGeometry(29, 45, 550, 20);
    ui.label_4
        = peltra::placedLabel(ui.widgetPurchased, "label_4", QRect(0, 0, 81, 17), QStringLiteral("到期自动续费"));
    ui.checkBoxAuto = new QCheckBox(ui.widgetPurchased);
    ui.checkBoxAuto->setObjectName(QStringLiteral("checkBoxAuto"));
    ui.checkBoxAuto->setGeometry(80, 2, 22, 12);
    ui.checkBoxAuto->setCursor(Qt::PointingHandCursor);
    ui.checkBoxAuto->setStyleSheet(
        QStringLiteral("QCheckBox::indicator:unchecked{image: url(:/Noble/noble/but_off.png);}\n"
                       "QCheckBox::indicator:checked{image: url(:/Noble/noble/but_on.png);}"));
    // The toggle follows the whole text in the window's font (the style
    // sheet's 14 px), a gap after it.
    ui.label_4->ensurePolished();
    const int textWidth = ui.label_4->fontMetrics().horizontalAdvance(ui.label_4->text());
    ui.label_4->resize(qMax(ui.label_4->width(), textWidth + 2), ui.label_4->height());
    // right() is the last pixel inside the label, so a width of 100 gives 99, and 99 + 1 + 6 puts
    // the box at 106, a 6 px gap.
    ui.checkBoxAuto->move(ui.label_4->geometry().right() + 1 + 6, ui.checkBoxAuto->y());
    verticalLayout->addWidget(ui.widget_bottom);
}

// The work runs when the request is answered, so the page may be gone by then, which the guard
// checks. If the request fails, a line is logged and the page is not brought up.
void rNobleMainWidget::showNobleLevel(int level, bool pay)
{
    QPointer<rNobleMainWidget> guard(this);
    rUserInfoManager::getInstance()
        ->requestNobleInfo(ownUserId())
        .then([guard, level, pay] {
            if (!guard) {
                return;
            }
            int shown = level;
            if (shown == 0) {
                const QSharedPointer<rUserInfo> me = rUserInfoManager::getInstance()->getMyUserInfo();
                const int own = me ? me->m_nNobilityLevel : 0;
                // An own level of 0, 90, 110 or 120 is not shown as such; the record decides
                // instead, a trial level before the bought one. Own level 110 with no trial and
                // RenewNobleId 3 opens level 3.
                if (own != 0 && own != 90 && own != 110 && own != 120) {
                    shown = own;
                } else if (me && me->m_pNobleInfo) {
                    shown = me->m_pNobleInfo->experienceNobleId > 0 ? me->m_pNobleInfo->experienceNobleId
                                                                    : me->m_pNobleInfo->RenewNobleId;
                }
            }
            // Tabs and cells must exist before the level is chosen below, since that step checks a
            // tab and lights the cells.
            guard->initNobleButtons();
            guard->ui.widget_images->initItems();
            guard->m_payment->close();
            guard->m_monLayer.close();
            guard->m_preview->close();
            // Without any level to go by, the page opens on level 1.
            shown = qMax(shown, 1);
            if (QAbstractButton* tab = guard->m_buttonGroup.button(shown)) {
                tab->setChecked(true);
            }
            // Level 100 has no tab and a tab already checked emits nothing, so the level is also
            // set directly and not left to the toggle alone.
            guard->sltButtonClicked(shown, true);
            peltra::present(guard);
            // Comes last because sltPayForNoble takes its level from m_nNobleLevel, set by the
            // call above.
            if (pay) {
                guard->sltPayForNoble();
            }
        })
        .fail([] { qInfo() << "rNobleMainWidget::showNobleLevel noble record not refreshed"; });
}

void rNobleMainWidget::initNobleButtons()
{
    // buttons() returns a list of its own, so taking tabs out of the group does not disturb the
    // loop.
    for (QAbstractButton* tab : m_buttonGroup.buttons()) {
        m_buttonGroup.removeButton(tab);
    }
    // Deletes the tabs of the previous call, and their underlines as children, so that reopening
    // the page does not add a second row.
    m_cleanupHandler.clear();
    RNobilityListMgr* table = RNobilityListMgr::getInstance();
    for (const int id : table->getListNobleId()) {
        if (id == kSupernovaLevel) {
            continue;
        }
        const RNobleConsumeInfo info = table->getNobleConsumeInfoById(id);
        auto* tab = new QRadioButton(info.nobleName, ui.widget_button);
        tab->setCursor(Qt::PointingHandCursor);
        tab->setFixedSize(70, 30);
        auto* underline = new QLabel(tab);
        // Centred at the foot of the 70 x 30 tab: 27 + 16 + 27 = 70 across, 28 + 2 = 30 down.
        underline->setGeometry(27, 28, 16, 2);
        underline->setStyleSheet(QStringLiteral("background-color: rgb(255, 227, 180);"));
        underline->hide();
        connect(tab, &QRadioButton::toggled, underline, &QLabel::setVisible);
        ui.horizontalLayout->addWidget(tab);
        m_cleanupHandler.add(tab);
        // The button id is the noble id itself, so idToggled delivers the level without a lookup.
        m_buttonGroup.addButton(tab, id);
    }
}

void rNobleMainWidget::sltButtonClicked(int id, bool toggled)
{
    if (!toggled || id < 0) {
        return;
    }
    m_nNobleLevel = id;
    const int held = ui.widget_images->showLevel(QString::number(id));
    ui.label_nums->setText(QStringLiteral("专属特权%1/%2")
                               .arg(held)
                               .arg(rNoblePrivilegeMgr::getInstance()->getNoblePrivilegeList().size()));
    showNobleInfo(m_nNobleLevel);
}

void rNobleMainWidget::setAnchorId(const QString& anchorId)
{
    // In the user's own room nobody else benefits, so the id is kept empty. The argument may be
    // m_strAnchorId itself, as in sltUserInfoUpdate, so it must not be read after this assignment.
    m_strAnchorId = anchorId == ownUserId() ? QString() : anchorId;
    const QSharedPointer<rUserInfo> anchor
        = m_strAnchorId.isEmpty() ? nullptr : rUserInfoManager::getInstance()->getUserInfo(m_strAnchorId);
    // An anchor whose info is not at hand yet reads as none; sltUserInfoUpdate calls again when
    // that user's data changes.
    ui.labelTarget->setText(anchor ? anchor->getNickName() : QStringLiteral("无"));
}

void rNobleMainWidget::showNobleInfo(int level)
{
    // Everything is cleared and hidden first, so each early return below leaves no text of the
    // level shown before.
    ui.labelTarget->clear();
    ui.label_info1->clear();
    ui.label_info2->clear();
    ui.widgetNotPurchased->hide();
    ui.widgetPurchased->hide();
    ui.widget_bottom->hide();
    ui.labelOwn->hide();
    ui.pushButtonBuy->hide();
    // m_nNobleLevel is 0 until a level is chosen, and a user update can arrive before that.
    if (level < 1) {
        return;
    }
    if (level == kSupernovaLevel) {
        showExtraNobleInfo();
        return;
    }
    // The button is a child of widget_bottom, so it appears when the bar itself is shown further
    // down.
    ui.pushButtonBuy->show();
    const QSharedPointer<rUserInfo> me = rUserInfoManager::getInstance()->getMyUserInfo();
    if (!me) {
        qInfo().noquote() << "个人信息获取失败";
        return;
    }
    // Also puts back the beneficiary's name, cleared above.
    setAnchorId(RLiveMgr::getInstance()->getLiveAnchorId());
    const QSharedPointer<stNobleInfo> noble = me->m_pNobleInfo;
    if (!noble) {
        qInfo().noquote() << "贵族信息缺失";
        return;
    }
    const int held = noble->RenewNobleId;
    const qint64 heldUntil = noble->overTime;
    const int trial = noble->experienceNobleId;
    const qint64 trialUntil = noble->experienceOverTime;

    // The level the user's price is measured from.
    int base = 0;
    // With trial 4 and held 2, level 5 is measured from 4, level 3 from 2, and level 1 has no base
    // and stays 0.
    if (trial > 0 && level >= trial) {
        base = trial;
    } else if (held > 0 && level >= held) {
        base = held;
    }
    ui.labelOwn->setVisible((heldUntil > 0 && level == held) || (trialUntil > 0 && level == trial));
    // A level below the one the user holds has no bottom bar.
    ui.widget_bottom->setVisible(trial > 0 ? (level == held || level >= trial) : level >= held);

    RNobilityListMgr* table = RNobilityListMgr::getInstance();
    const RNobleConsumeInfo offer = table->getNobleConsumeInfoById(level);
    const RNobleConsumeInfo from = table->getNobleConsumeInfoById(base);

    // A level the user holds: its expiry and auto-renew switch.
    bool holds = false;
    qint64 until = 0;
    bool autoRenew = false;
    QString prefix;
    // The bought time is tested first, so a level both bought and on trial shows the bought expiry
    // and its auto-renew setting.
    if (heldUntil > 0 && level == held) {
        holds = true;
        until = heldUntil;
        autoRenew = noble->bAuto;
        prefix = QStringLiteral("到期");
    } else if (trialUntil > 0 && level == trial) {
        holds = true;
        const bool alsoBought = level == held;
        until = alsoBought ? heldUntil : trialUntil;
        autoRenew = alsoBought ? noble->bAuto : noble->experienceAuto;
        prefix = alsoBought ? QStringLiteral("到期") : QStringLiteral("体验");
    }
    if (holds) {
        // The record keeps its times in milliseconds, while expiryText takes seconds.
        ui.label_info1->setText(expiryText(prefix, until / 1000));
        ui.checkBoxAuto->setChecked(autoRenew);
        ui.pushButtonBuy->setText(QStringLiteral("续费"));
        ui.widgetPurchased->show();
        return;
    }

    const QString renewLine = QStringLiteral("往后续费只需%1元，返还%2蓝钻").arg(offer.renewPrice, offer.renewReturn);
    // The place of the target level in the id list is also its index into upgradeReturns. A level
    // missing from the list gives -1, which the range checks catch.
    const int position = table->getListNobleId().indexOf(level);
    // Prices are held as text. An upgrade costs the gap between the two opening prices: from "288"
    // to "1288" it is 1000.
    const qint64 difference = offer.openPrice.toLongLong() - from.openPrice.toLongLong();
    if ((heldUntil > 0 && level > held) || (trialUntil > 0 && level > trial)) {
        // When the base level has no return for this target, label_info1 stays empty, but the
        // renewal line and the button are still filled in.
        if (position >= 0 && position < from.upgradeReturns.size()) {
            ui.label_info1->setText(
                QStringLiteral("升级%1元 (返利%2蓝钻)").arg(difference).arg(from.upgradeReturns.at(position)));
        }
        ui.label_info2->setText(renewLine);
        ui.pushButtonBuy->setText(QStringLiteral("升级%1").arg(offer.nobleName));
        ui.widgetNotPurchased->show();
        return;
    }

    const QString openLine = QStringLiteral("开通%1元 (返利%2蓝钻)");
    // Reached when no running time makes this a renewal or an upgrade. Without a base the full
    // opening price applies; a level equal to its base, whose time is not above zero here, gets
    // the renewal price.
    if (base <= 0) {
        ui.label_info1->setText(openLine.arg(offer.openPrice, offer.openReturn));
    } else if (level == base) {
        ui.label_info1->setText(openLine.arg(offer.renewPrice, offer.renewReturn));
    } else if (position >= 0 && position < offer.upgradeReturns.size()) {
        ui.label_info1->setText(openLine.arg(difference).arg(from.upgradeReturns.value(position)));
    }
    ui.label_info2->setText(renewLine);
    ui.pushButtonBuy->setText(QStringLiteral("立即开通"));
    ui.widgetNotPurchased->show();
}

// Called after showNobleInfo has hidden everything, so the buy button and both lower rows stay
// hidden and the bar carries the expiry alone.
void rNobleMainWidget::showExtraNobleInfo()
{
    const QSharedPointer<rUserInfo> me = rUserInfoManager::getInstance()->getMyUserInfo();
    if (!me) {
        qInfo().noquote() << "rNobleMainWidget::showExtraNobleInfo"
                          << "个人信息获取失败";
        return;
    }
    if (!me->m_pNobleInfo) {
        qInfo().noquote() << "rNobleMainWidget::showExtraNobleInfo"
                          << "贵族信息缺失";
        return;
    }
    // Anything under 1000 milliseconds becomes 0 and counts as not held.
    const qint64 seconds = me->m_pNobleInfo->nobleVipOverTime / 1000;
    if (seconds > 0) {
        ui.labelOwn->show();
        ui.widget_bottom->show();
        ui.label_info1->setText(expiryText(QStringLiteral("到期"), seconds));
    }
}

void rNobleMainWidget::sltUserInfoUpdate(QString userId, E_DataUpdateType type)
{
    if (type == 2 || userId.isEmpty()) {
        return;
    }
    // Refreshes the beneficiary's name when it is the anchor whose data changed.
    if (!m_strAnchorId.isEmpty() && m_strAnchorId == userId) {
        setAnchorId(m_strAnchorId);
    }
    if (userId == ownUserId()) {
        // Rewrites the bottom bar for the level on view; the privilege cells and their count are
        // left as they are.
        showNobleInfo(m_nNobleLevel);
    }
}

void rNobleMainWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(13, 12, 26));
    // The radius equals that of widget_bottom's lower corners; change the two together or the bar
    // will stand out from the page's outline.
    painter.drawRoundedRect(rect(), 12, 12);
    painter.end();
    QWidget::paintEvent(event);
}

void rNobleMainWidget::sltPayForNoble()
{
    // This level cannot be bought here, so neither layer nor sheet opens.
    if (m_nNobleLevel == kSupernovaLevel) {
        return;
    }
    // The layer is raised before the sheet, which has to end up on top of it to be usable.
    m_monLayer.show();
    m_monLayer.raise();
    m_payment->move(rect().center() - m_payment->rect().center());
    m_payment->showNoble(m_nNobleLevel);
    m_payment->raise();
}

void rNobleMainWidget::openPrivilegePreview(int privilegeId)
{
    m_monLayer.show();
    m_monLayer.raise();
    // Same order as in sltPayForNoble: layer first, picture above it.
    m_preview->showPreview(privilegeId);
    m_preview->raise();
}

void rNobleMainWidget::sltOpenNobilityWidget()
{
    m_monLayer.show();
    m_monLayer.raise();
    // The help window has no parent, so it is placed in screen coordinates from the page's own
    // position: (736 - 464) / 2 leaves 136 px on each side.
    m_infoWidget->move(x() + (width() - m_infoWidget->width()) / 2, y() + (height() - m_infoWidget->height()) / 2);
    // Modality takes effect when a window is shown, so it is set before show().
    m_infoWidget->setWindowModality(Qt::ApplicationModal);
    m_infoWidget->show();
}

void rNobleMainWidget::sltSetAutoCheck(bool status)
{
    const QSharedPointer<rUserInfo> me = rUserInfoManager::getInstance()->getMyUserInfo();
    if (!me) {
        qInfo().noquote() << QStringLiteral("个人信息无效");
        return;
    }
    if (!me->m_pNobleInfo) {
        qInfo().noquote() << QStringLiteral("个人贵族信息无效");
        return;
    }
    // The second argument tells which noble term is meant: 2 when the level on view is the trial
    // one, else 1. With trial 4 and held 2, level 4 sends 2 and level 2 sends 1.
    rNobleManager::getInstance()->setAutoRenew(status, m_nNobleLevel == me->m_pNobleInfo->experienceNobleId ? 2 : 1);
}

void rNobleMainWidget::closeEvent(QCloseEvent* event)
{
    // Sheet, preview and layer close along with the page, so none of them is still open when it is
    // shown again.
    m_preview->close();
    m_payment->close();
    m_monLayer.close();
    QWidget::closeEvent(event);
}
