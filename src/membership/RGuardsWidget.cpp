#include "membership/RGuardsWidget.h"

#include "live/manager/RLiveMgr.h"
#include "service/users/RFansModel.h"
#include "widgets/PlacedLabel.h"
#include "widgets/QMyLabel.h"
#include "widgets/SkinStyle.h"
#include "widgets/rSignalsMgr.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QtPromise>

namespace {

constexpr int kPageRows = 99;

using peltra::placedLabel;

} // namespace

RGuardsWidget::RGuardsWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RGuardsWidget"));
    setWindowTitle(QStringLiteral("我的守护团"));
    resize(347, 590);
    setFixedWidth(347);
    setMouseTracking(true);
    setStyleSheet(QStringLiteral("* { font-family: 微软雅黑; }"));

    placedLabel(this, "label", QRect(0, 10, 347, 152), QString(),
        QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgba(176, 125, 238, 255), "
                       "stop:1 rgba(248, 112, 194, 255)); border-top-left-radius: 4px; "
                       "border-top-right-radius: 4px;"));
    placedLabel(this, "label_name", QRect(16, 20, 70, 14), QStringLiteral("守护团"),
        QStringLiteral("color: white; font-size: 14px; background: transparent;"));
    placedLabel(this, "label_icon", QRect(16, 50, 56, 50), QString(),
        QStringLiteral("border-image: url(:/live_ic_love1-56.png); background: transparent;"));
    m_fansNum = placedLabel(this, "label_fansNum", QRect(241, 54, 91, 16), QStringLiteral("0"),
        QStringLiteral("color: white; font-size: 20px; background: transparent;"));
    m_fansNum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placedLabel(this, "label_s", QRect(311, 74, 24, 11), QStringLiteral("成员"),
        QStringLiteral("color: rgba(255, 255, 255, 0.7); font-size: 10px; background: transparent;"));
    placedLabel(this, "label_t", QRect(0, 105, 347, 58), QStringLiteral("守护粉丝榜"),
        QStringLiteral("font-size: 12px; color: #222324; background: white; padding-left: 16px;"));
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("widget"));
    body->setGeometry(0, 150, 347, 440);
    body->setStyleSheet(QStringLiteral("#widget { background: white; border-bottom-left-radius: 4px; "
                                       "border-bottom-right-radius: 4px; }"));
    m_list = new QListView(body);
    m_list->setObjectName(QStringLiteral("listView_fans"));
    m_list->setGeometry(0, 0, 347, 440);
    m_list->viewport()->setCursor(Qt::PointingHandCursor);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setStyleSheet(QStringLiteral("QListView::item:hover, QListView::item:selected { background: #EDEFF2; "
                                         "border-radius: 8px; margin: 2px 4px 2px 4px; color: #222324; }"));
    m_defaultIcon = new QWidget(body);
    m_defaultIcon->setObjectName(QStringLiteral("widget_defaulticon"));
    m_defaultIcon->setGeometry(108, 110, 130, 162);
    auto* emptyPicture = placedLabel(m_defaultIcon, "label_defaulticon", QRect(0, 0, 130, 130), QString(), QString());
    emptyPicture->setPixmap(QPixmap(QStringLiteral(":/qsy_sh.png")));
    emptyPicture->setScaledContents(true);
    auto* emptyText = placedLabel(m_defaultIcon, "label_defaulttext", QRect(0, 142, 130, 20),
        QStringLiteral("快来成为首位守护吧~"), QStringLiteral("font-size: 13px; color: rgba(34, 35, 36, 0.5);"));
    emptyText->setAlignment(Qt::AlignCenter);
    auto* bottom = placedLabel(body, "label_2", QRect(16, 392, 315, 40), QString(),
        QStringLiteral("border-image: url(:/new_mainpaint/mainpanel/fansBottom.png);"));
    m_join = new QPushButton(QStringLiteral("开通守护"), body);
    m_join->setObjectName(QStringLiteral("pushButton_defaulticon"));
    m_join->setGeometry(16, 392, 315, 40);
    m_join->setCursor(Qt::PointingHandCursor);
    m_join->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #AE6BFF, "
                                         "stop:1 #F870C2); color: white; font-size: 14px; border-radius: 4px;"));
    m_list->raise();
    m_defaultIcon->raise();
    bottom->raise();
    m_join->raise();
    m_arrow = placedLabel(this, "label_jiantou", QRect(0, 0, 16, 10), QString(),
        QStringLiteral("border-image: url(:/bg_sj_sh.png); background: transparent;"));

    m_nameLabel = new QMyLabel(this);
    m_nameLabel->setGeometry(80, 60, 34, 22);
    m_nameLabel->setFixedSize(34, 22);
    m_nameLabel->setStyleSheet(QStringLiteral("font-family: 微软雅黑;font-size: 16px;color: #FFFFFF;"));
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setGeometry(80, 60, 34, 22);
    m_nameEdit->setMaxLength(2);
    m_nameEdit->hide();

    connect(m_nameLabel, &QMyLabel::Mypressed, this, &RGuardsWidget::startRename);
    connect(RLiveMgr::getInstance(), &RLiveMgr::sigUpdateGuardsNum, this, &RGuardsWidget::refreshHeader);
    connect(m_join, &QPushButton::clicked, this, [] { emit RLiveMgr::getInstance()->sigShowGuardsPay(1, QString()); });
    bool ok = false;
    const QString scrollBar = peltra::readSkinStyleSheet(QStringLiteral("blackScrollbar.qss"), &ok);
    if (ok) {
        m_list->verticalScrollBar()->setStyleSheet(scrollBar);
    }
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, &RGuardsWidget::sltGetFansList);
    m_list->setModel(RLiveMgr::getInstance()->getFansModel());
    m_list->setItemDelegate(&m_delegate);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUpdatesEnabled(true);
}

RGuardsWidget::~RGuardsWidget() = default;

void RGuardsWidget::showContent()
{
    m_defaultIcon->show();
}

void RGuardsWidget::sltExistGuards()
{
    m_defaultIcon->hide();
}

void RGuardsWidget::setArrowX(int x)
{
    m_arrow->move(x, 0);
}

void RGuardsWidget::refreshHeader(int flag)
{
    RLiveMgr* manager = RLiveMgr::getInstance();
    if (flag == 1) {
        m_nameEdit->hide();
        m_clubName = manager->m_fansGroupInfo.name;
        m_nameLabel->setText(m_clubName);
        // Reloading the shown page refreshes the header again: that refresh
        // must not ask for another reload, or the two would feed each other.
        if (isVisible() && !m_reloadAsked) {
            m_reloadAsked = true;
            emit rSignalsMgr::getInstance()->sigGuardsWidgetShow();
        } else {
            m_reloadAsked = false;
        }
        m_list->viewport()->update();
    }
    m_fansNum->setText(QStringLiteral("%1").arg(manager->m_fansGroupInfo.memberCount));
}

void RGuardsWidget::startRename()
{
    bool isSelf = false;
    RLiveMgr::getInstance()->getLiveAnchorIdAndSelf(&isSelf);
    if (!RLiveMgr::getInstance()->m_isInRoom && isSelf) {
        m_nameEdit->setText(m_clubName);
        m_nameEdit->show();
        m_nameEdit->raise();
        m_nameEdit->setFocus();
    }
}

void RGuardsWidget::commitRename()
{
    if (!m_nameEdit->isVisible()) {
        return;
    }
    const QString text = m_nameEdit->text();
    if (text != m_clubName) {
        QPointer<RGuardsWidget> self(this);
        RLiveMgr::getInstance()->checkSensitiveWord(text, 2024).then([self, text](bool sensitive) {
            if (!self) {
                return;
            }
            if (sensitive) {
                emit RLiveMgr::getInstance()->sigShowToast(QStringLiteral("没找到相关内容，请重新填写"));
                return;
            }
            self->renameTo(text);
        });
    }
    m_nameEdit->hide();
}

void RGuardsWidget::renameTo(const QString& name)
{
    if (m_nameEdit->text() != name) {
        return;
    }
    QPointer<RGuardsWidget> self(this);
    RLiveMgr::getInstance()
        ->setFansGroupName(name)
        .then([self, name] {
            bool isSelf = false;
            RLiveMgr* manager = RLiveMgr::getInstance();
            manager->getLiveAnchorIdAndSelf(&isSelf);
            if (!isSelf) {
                qInfo() << "修改守护团名称成功，已经切换其他主播";
                return;
            }
            manager->m_fansGroupInfo.name = name;
            manager->m_fansGroupName = name;
            if (self) {
                self->m_nameLabel->setText(name);
                self->m_clubName = name;
                self->m_list->viewport()->update();
            }
            qInfo() << "修改守护团名称成功";
        })
        .fail([] { qInfo() << "修改守护团名称失败"; });
}

void RGuardsWidget::sltGetFansList(int value)
{
    if (value != m_list->verticalScrollBar()->maximum() || m_loading) {
        return;
    }
    m_loading = true;
    RLiveMgr* manager = RLiveMgr::getInstance();
    bool isSelf = false;
    const QString anchorId = manager->getLiveAnchorIdAndSelf(&isSelf);
    const int rows = manager->getFansModel() ? manager->getFansModel()->rowCount() : 0;
    QPointer<RGuardsWidget> self(this);
    manager->getFansGroupList(anchorId, rows + 1, rows + kPageRows).finally([self, rows] {
        qInfo() << "正在拉取守护团列表..." << rows;
        if (self) {
            self->m_loading = false;
        }
    });
}

void RGuardsWidget::mousePressEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    commitRename();
}

void RGuardsWidget::enterEvent(QEvent* event)
{
    emit WidgetShow();
    QWidget::enterEvent(event);
}

void RGuardsWidget::leaveEvent(QEvent* event)
{
    commitRename();
    hide();
    QWidget::leaveEvent(event);
}
