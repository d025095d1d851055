/*
 * Shows the union's anchor grades as a read-only list under a blue title band. The static addFrame
 * dresses a window with the band, title and close button, and the constructor runs it on itself
 * before placing the list in kBody. Rows come from the grade model held by RLiveMgr and are drawn
 * by the window's own delegate. A click on the introduce button goes out as sigOpenGradeIntroduce,
 * so this window does not open the page itself.
 */
#include "room/connectmic/rUnionLiveGrade.h"

#include "live/manager/RLiveMgr.h"
#include "records/RUnionGradeModel.h"
#include "widgets/FramelessShell.h"
#include "widgets/SkinStyle.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>

FramelessShell* rUnionLiveGrade::addFrame(QWidget* window, const QString& ownStyle)
{
    window->resize(368, 598);
    // The object name goes into the selector at this moment, so the window must be named before
    // the call. Only the first piece passes through arg, which leaves any percent sign in ownStyle
    // alone.
    window->setStyleSheet(QStringLiteral("#%1{background:#FFFFFF;}").arg(window->objectName())
        + QStringLiteral("#pushButton_close{border-image:url(:/panel_close.png);}"
                         "#pushButton_close:hover{background:rgb(255,84,57);}"
                         "#label_Navbar{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #3355FF,stop:1 "
                         "#19B2FF);}")
        + ownStyle);
    // A QWidget subclass does not paint a style sheet background without this attribute.
    window->setAttribute(Qt::WA_StyledBackground);
    auto* shell = new FramelessShell(window, Qt::Window);
    const QRect band(0, 0, 368, 48);
    shell->addStrip({ QStringLiteral("label_Navbar"), band, {}, {}, true })->setScaledContents(true);
    // Anywhere on the band, its title too.
    shell->dragBy(band);
    shell->addTitle({ QStringLiteral("label"), QRect(20, 16, 64, 16),
        QStringLiteral("font-family: PingFangSC-Semibold;\nfont-size: 16px;\ncolor: #FFFFFF;"),
        QStringLiteral("主播等级") });
    QPushButton* close = shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(334, 12, 24, 24) });
    close->setMinimumSize(24, 24);
    close->setMaximumSize(24, 22);
    return shell;
}

rUnionLiveGrade::rUnionLiveGrade(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rUnionLiveGrade"));
    setWindowTitle(QStringLiteral("主播等级"));
    addFrame(this,
        QStringLiteral("#pushButtonIntroduce{border:none;image:url(:/about.png);}"
                       "#pushButtonIntroduce:hover{image:url(:/about_bright.png);}"
                       "#listView{background:#FFFFFF;border:none;}"));
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("listView"));
    m_list->setGeometry(kBody);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made after the frame, so it stacks above the band; x 90 puts it just right of the title,
    // which ends at 84.
    QPushButton* introduce
        = FramelessShell::button({ QStringLiteral("pushButtonIntroduce"), QRect(90, 13, 21, 23) }, this);
    connect(introduce, &QPushButton::clicked, this, &rUnionLiveGrade::sltIntroduce);
    bool ok = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("blackScrollbar.qss"), &ok);
    // If the skin file cannot be read, the scroll bar keeps its default look.
    if (ok)
        m_list->verticalScrollBar()->setStyleSheet(sheet);
    // The view takes ownership of neither the model nor the delegate set below; the delegate is a
    // member and lives with the window.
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
