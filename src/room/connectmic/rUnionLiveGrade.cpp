#include "room/connectmic/rUnionLiveGrade.h"

#include "live/manager/RLiveMgr.h"
#include "records/RUnionGradeModel.h"
#include "widgets/RWindowDrag.h"
#include "widgets/SkinStyle.h"

#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

rUnionLiveGrade::rUnionLiveGrade(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rUnionLiveGrade"));
    setWindowTitle(QStringLiteral("主播等级"));
    resize(368, 598);
    setStyleSheet(
        QStringLiteral("#rUnionLiveGrade{background:#FFFFFF;}"
                       "#pushButton_close{border-image:url(:/panel_close.png);}"
                       "#pushButton_close:hover{background:rgb(255,84,57);}"
                       "#label_Navbar{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #3355FF,stop:1 #19B2FF);}"
                       "#pushButtonIntroduce{border:none;image:url(:/about.png);}"
                       "#pushButtonIntroduce:hover{image:url(:/about_bright.png);}"
                       "#listView{background:#FFFFFF;border:none;}"));
    setAttribute(Qt::WA_StyledBackground);

    auto* navbar = new QLabel(this);
    navbar->setObjectName(QStringLiteral("label_Navbar"));
    navbar->setGeometry(0, 0, 368, 48);
    navbar->setFixedSize(368, 48);
    navbar->setScaledContents(true);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("listView"));
    m_list->setGeometry(0, 48, 368, 550);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* title = new QLabel(QStringLiteral("主播等级"), this);
    title->setObjectName(QStringLiteral("label"));
    title->setGeometry(20, 16, 64, 16);
    title->setStyleSheet(QStringLiteral("font-family: PingFangSC-Semibold;\nfont-size: 16px;\ncolor: #FFFFFF;"));
    auto* introduce = new QPushButton(this);
    introduce->setObjectName(QStringLiteral("pushButtonIntroduce"));
    introduce->setGeometry(90, 13, 21, 23);
    introduce->setCursor(Qt::PointingHandCursor);
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(334, 12, 24, 24);
    close->setMinimumSize(24, 24);
    close->setMaximumSize(24, 22);
    close->setCursor(Qt::PointingHandCursor);

    connect(close, &QPushButton::clicked, this, &rUnionLiveGrade::sltClose);
    connect(introduce, &QPushButton::clicked, this, &rUnionLiveGrade::sltIntroduce);
    bool ok = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("blackScrollbar.qss"), &ok);
    if (ok)
        m_list->verticalScrollBar()->setStyleSheet(sheet);
    m_list->setModel(RLiveMgr::getInstance()->getUnionGradeModel());
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setItemDelegate(&m_delegate);
}

void rUnionLiveGrade::sltIntroduce()
{
    emit sigOpenGradeIntroduce();
}

void rUnionLiveGrade::sltClose()
{
    close();
}

void rUnionLiveGrade::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && event->pos().y() > 0 && event->pos().y() < 48) {
        m_dragging = true;
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void rUnionLiveGrade::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        m_dragging = RWindowDrag::follow(this, event->globalPos() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void rUnionLiveGrade::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
