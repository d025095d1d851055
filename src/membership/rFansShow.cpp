/*
 * Fills a small club panel from a server reply and opens the club's web page from its button.
 * requestFansTopList is the entry point: its reply drops the old rows, builds one rFansItemr per
 * member inside m_contents and rewrites the title and the button text. A row takes its texts from
 * the member message at once, while its avatar and badge pictures arrive later through
 * asynchronous image requests. A reply can outlast the widget it was meant for, so callbacks that
 * touch a widget hold a QPointer and test it first.
 */
#include "membership/rFansShow.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RRPromiseError.h"
#include "rutility/RSecretMask.h"
#include "rutility/rrUtility.h"
#include "service/ConfigValue.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/FansClubCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/PlacedLabel.h"
#include "widgets/SkinStyle.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

using peltra::placedLabel;
using peltra::withImageServer;

// Lays the row out at fixed pixel positions inside 290 by 56, the width of the panel's scroll
// area. The nickname and the intimacy text set here are placeholders that setData replaces.
rFansItemr::rFansItemr(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rFansItemr"));
    setWindowTitle(QStringLiteral("Form"));
    resize(290, 56);
    setFixedHeight(56);
    auto* background = placedLabel(
        this, "label_3", QRect(0, 0, 290, 56), QString(), QStringLiteral("background-color: rgb(255, 255, 255);"));
    background->setFixedHeight(56);
    m_anchor = placedLabel(this, "label_anchor", QRect(12, 20, 36, 14), QString(),
        QStringLiteral("border-image: url(:/newPanle/fans/ic_fsxz7.png); color: #FFFFFF; font-size: 7px;"));
    m_anchor->setFixedHeight(14);
    m_anchor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_img = placedLabel(this, "label_img", QRect(69, 10, 36, 36), QString(), QStringLiteral("border-radius: 18px;"));
    m_name = placedLabel(this, "label_name", QRect(120, 19, 94, 17), QStringLiteral("我被罚去月球了"),
        QStringLiteral("color: #232129; font-size: 12px;"));
    m_name->setTextFormat(Qt::PlainText); // a nickname is no markup
    auto* caption = placedLabel(this, "label_6", QRect(240, 30, 38, 12), QStringLiteral("亲密度"),
        QStringLiteral("color: rgba(0, 0, 0, 0.5); font-size: 11px;"));
    caption->setAlignment(Qt::AlignRight);
    m_val = placedLabel(
        this, "label_val", QRect(227, 12, 50, 12), QStringLiteral("136W"), QStringLiteral("font-size: 11px;"));
    m_val->setAlignment(Qt::AlignRight);
    m_lev = placedLabel(this, "label_lev", QRect(4, 18, 23, 18), QString(),
        QStringLiteral("color: #FFFFFF; font-size: 9px; border-image: url(:/newPanle/fans/icon_fanDz.png); "
                       "background:transparent;"));
    m_lev->setAlignment(Qt::AlignCenter);
    // The two digit labels lie inside the area of m_lev and are created after it, so they are
    // drawn on top of the level icon. The digit 6 is a placeholder until setData picks the real
    // pictures.
    m_shi = placedLabel(this, "label_shi", QRect(15, 29, 5, 7), QString(), rFansShow::digitStyle(6));
    m_ge = placedLabel(this, "label_ge", QRect(19, 29, 5, 7), QString(), rFansShow::digitStyle(6));
}

// The text is rounded to one decimal, not cut: 9999 stays "9999", 10000 gives "1.0w", 19999 gives
// "2.0w" and 1364000 gives "136.4w".
QString rFansItemr::intimacyText(int value)
{
    if (value < 10000) {
        return QString::number(value);
    }
    return QString::number(value / 10000.0, 'f', 1) + QStringLiteral("w");
}

// Copies one member of the reply into the labels and starts the picture requests. A null member
// leaves the row as it was. Fields are read by name with a default, so the variables hold usable
// values before any label is set.
void rFansItemr::setData(RProtoMsgPtr member)
{
    if (!member) {
        return;
    }
    QString nickName;
    QString headUrl;
    QString medalName;
    QString anchorMedalIcon2;
    QString medalIcon2;
    QString customMedalIcon;
    int level = 0;
    int intimacy = 0;
    // The default is true here and in the read below, so a member without this field takes the
    // custom badge branch, where the level is drawn with digit pictures.
    bool isCustomMedal = true;
    member->getString(QStringLiteral("nickName"), nickName, QString());
    member->getInt32(QStringLiteral("level"), level, 0);
    member->getString(QStringLiteral("headUrl"), headUrl, QString());
    member->getInt32(QStringLiteral("intimacySum"), intimacy, 0);
    member->getString(QStringLiteral("medalName"), medalName, QString());
    member->getBool(QStringLiteral("isCustomMedal"), isCustomMedal, true);
    member->getString(QStringLiteral("anchorMedalIcon2"), anchorMedalIcon2, QString());
    member->getString(QStringLiteral("medalIcon2"), medalIcon2, QString());
    member->getString(QStringLiteral("customMedalIcon"), customMedalIcon, QString());

    // The row may be deleted by clearItems while the picture is still loading, so the callback
    // keeps a guarded pointer to the label instead of the row itself.
    QPointer<QLabel> avatar(m_img);
    if (!headUrl.isEmpty()) {
        rUserImageInfoManager::getInstance()->requestTempImage(headUrl).then([avatar](const QString& path) {
            // The size check comes before the file is loaded into a QPixmap, so a picture for
            // which checkImageSize yields null is never loaded here and the label stays without an
            // avatar.
            if (!avatar || path.isEmpty() || rrUtility::checkImageSize(path, QSize(256, 256), true).isNull()) {
                return;
            }
            // 36 by 36 is the size of the avatar label and 18 is half of it, the same radius as in
            // the label's style sheet.
            avatar->setPixmap(rrUtility::generatePixmap(QPixmap(path), QSize(36, 36), 18));
        });
    }
    m_anchor->setText(medalName);
    m_val->setText(intimacyText(intimacy));
    m_lev->setText(QString::number(level));
    m_name->setText(nickName);
    // A custom badge shows the level as digit pictures over the icon, while any other badge keeps
    // the plain number set above as the text of m_lev. Both branches set the visibility of both
    // digit labels, so calling setData again on a row leaves no digits from an earlier member.
    if (isCustomMedal) {
        loadLevelIcon(m_lev, customMedalIcon);
        loadMedalIcon(m_anchor, medalIcon2);
        if (level >= 10) {
            // Takes the last two digits of the level: 27 gives 2 and 7, and 123 gives 2 and 3. The
            // modulo keeps the argument within 0 to 9, the range for which digitStyle names a
            // picture.
            m_shi->setStyleSheet(rFansShow::digitStyle(level / 10 % 10));
            m_ge->setStyleSheet(rFansShow::digitStyle(level % 10));
            m_shi->show();
        } else {
            // Below 10 the ones label stands alone, so level 7 shows a single 7. A negative level
            // is shown as 0, since digitStyle would otherwise name a picture such as sz_-1.png.
            m_ge->setStyleSheet(rFansShow::digitStyle(qMax(level, 0)));
            m_shi->hide();
        }
        // Removes the number set as text above, which would otherwise show behind the digit
        // pictures.
        m_lev->clear();
        m_ge->show();
    } else {
        loadLevelIcon(m_lev, anchorMedalIcon2);
        loadMedalIcon(m_anchor, medalIcon2);
        m_shi->hide();
        m_ge->hide();
    }
}

// An empty url keeps the present look and sends no request. Otherwise the label changes only when
// the picture's path arrives, provided the label still exists.
void rFansItemr::loadLevelIcon(QLabel* label, QString url)
{
    if (url.isEmpty()) {
        return;
    }
    QPointer<QLabel> guard(label);
    rUserImageInfoManager::getInstance()->requestTempImage(withImageServer(url)).then([guard](const QString& path) {
        if (guard) {
            // setStyleSheet replaces the label's whole sheet, so colour, background and font size
            // have to be repeated next to the new image.
            guard->setStyleSheet(
                QStringLiteral("border-image: url(%1);\t\t\t\t\t\t\t\t\t\tcolor: #FFFFFF;\t\t\t\t"
                               "\t\t\t\t\t\tbackground:transparent;\t\t\t\t\t\t\t\t\t\tfont-size: 10px;")
                    .arg(path));
        }
    });
}

// Works like loadLevelIcon, but its sheet also sets the font and a right padding, because this
// label carries the right-aligned club name on top of the picture.
void rFansItemr::loadMedalIcon(QLabel* label, QString url)
{
    if (url.isEmpty()) {
        return;
    }
    QPointer<QLabel> guard(label);
    rUserImageInfoManager::getInstance()->requestTempImage(withImageServer(url)).then([guard](const QString& path) {
        if (guard) {
            guard->setStyleSheet(QStringLiteral("border-image: url(%1);\t\t\t\t\t\t\t\t\t\tcolor: #FFFFFF;\t\t\t\t"
                                                "\t\t\t\t\t\tfont-size: 9px;\t\t\t\t\t\t\t\t\t\tpadding-right:2px;"
                                                "\t\t\t\t\t\t\t\t\t\tfont-family: \"Microsoft YaHei Ui\";")
                                     .arg(path));
        }
    });
}

QString rFansShow::digitStyle(int digit)
{
    return QStringLiteral("border-image: url(:/newPanle/fans/sz_%1.png);").arg(digit);
}

// Builds the panel once, with an empty row list; rows appear with the first successful reply to
// requestFansTopList. Later children are drawn above earlier ones, so the background labels have
// to be created before the texts and the button that lie on them.
rFansShow::rFansShow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rFansShow"));
    setWindowTitle(QStringLiteral("Form"));
    resize(290, 336);
    setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    placedLabel(this, "label_2", QRect(0, 10, 290, 53), QString(),
        QStringLiteral("color: rgb(255, 255, 255); border-radius: 4px;"));
    m_title = placedLabel(this, "label_title", QRect(0, 27, 290, 12), QStringLiteral("粉丝团（100）"),
        QStringLiteral("background-color: transparent;"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont titleFont(QStringLiteral("微软雅黑"));
    titleFont.setWeight(QFont::Bold);
    m_title->setFont(titleFont);
    placedLabel(this, "label_bottom", QRect(0, 275, 290, 60), QString(),
        QStringLiteral("background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #FDEFFF, "
                       "stop:1 #DEF5FF);"));
    placedLabel(this, "label_name", QRect(17, 285, 100, 15), QStringLiteral("啦啦啦啦啦"),
        QStringLiteral("background-color: transparent; font-size: 14px;"));
    placedLabel(this, "label_4", QRect(20, 310, 160, 16), QStringLiteral("加入粉丝团，成为主播的真爱粉"),
        QStringLiteral("background-color: transparent; font-size: 11px;"));
    m_join = new QPushButton(QStringLiteral("加入粉丝团"), this);
    m_join->setObjectName(QStringLiteral("pushButton_join"));
    m_join->setGeometry(194, 285, 84, 39);
    m_join->setCursor(Qt::PointingHandCursor);
    m_join->setStyleSheet(QStringLiteral("border-radius: 19px; background-color: qlineargradient(spread:pad, x1:0, "
                                         "y1:0, x2:1, y2:0, stop:0 #C878FF, stop:1 #6C6BFF); font-size: 12px; "
                                         "color: #FFFFFF;"));
    placedLabel(this, "label", QRect(29, 0, 16, 10), QString(),
        QStringLiteral("border-image: url(:/newPanle/icon_bg_sj.png); background-color: transparent;"));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setGeometry(0, 55, 290, 220);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    m_contents = new QWidget();
    m_contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_contents->setGeometry(0, 0, 290, 220);
    auto* rows = new QVBoxLayout(m_contents);
    rows->setObjectName(QStringLiteral("verticalLayout_3"));
    rows->setSpacing(0);
    rows->setContentsMargins(0, 0, 0, 0);
    // The contents widget is created without a parent and belongs to the scroll area from this
    // call on. Its layout is already in place, as QScrollArea expects.
    scroll->setWidget(m_contents);
    setMouseTracking(true);
    bool ok = false;
    const QString scrollBar = peltra::readSkinStyleSheet(QStringLiteral("blackScrollbar.qss"), &ok);
    // When the skin file cannot be read, the scroll bar keeps its inherited look instead of
    // getting an empty sheet.
    if (ok) {
        scroll->verticalScrollBar()->setStyleSheet(scrollBar);
    }
    connect(m_join, &QPushButton::released, this, &rFansShow::openClubPage);
}

// The body runs before QWidget deletes the children, so m_contents and its layout still exist when
// clearItems uses them.
rFansShow::~rFansShow()
{
    clearItems();
}

void rFansShow::setArrowX(int x)
{
    Q_UNUSED(x)
}

// Takes the rows out of the layout at once but deletes them through the event loop, so a row that
// is still handling an event is not destroyed under it. The list has to be emptied too, because
// its pointers dangle after the deferred deletion and itemCount reads its size.
void rFansShow::clearItems()
{
    QLayout* layout = m_contents->layout();
    if (!layout) {
        return;
    }
    for (rFansItemr* item : qAsConst(m_items)) {
        layout->removeWidget(item);
        item->deleteLater();
    }
    m_items.resize(0);
}

// Sends the request and rebuilds the rows when the reply comes. The old rows stay until a reply
// has passed the checks, so a failed request leaves the panel as it was.
void rFansShow::requestFansTopList(QString anchorId, int limit)
{
    QPointer<rFansShow> self(this);
    FansClubCmd_getFansTopList(anchorId, limit)
        .then([self, anchorId](const RRServerResponse& response) {
            if (response.state != 1) {
                // Both throws leave the callback for the fail handler below, which takes no
                // argument and just writes a log line.
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            if (!response.message) {
                throw QStringLiteral("ProtoMessage is null, state = %1").arg(response.state);
            }
            if (!self) {
                return;
            }
            auto* layout = qobject_cast<QVBoxLayout*>(self->m_contents->layout());
            if (!layout) {
                layout = new QVBoxLayout(self->m_contents);
            }
            self->clearItems();
            bool isFans = true;
            response.message->getBool(QStringLiteral("isFans"), isFans, true);
            const QVector<RProtoMsgPtr> members = response.message->getMutableRepeatedPtrField(QStringLiteral("vo"));
            for (const RProtoMsgPtr& member : members) {
                auto* row = new rFansItemr(self->m_contents);
                row->setCursor(Qt::PointingHandCursor);
                row->setData(member);
                layout->addWidget(row);
                self->m_items.append(row);
            }
            if (!members.isEmpty()) {
                // One spacer is created on first use and then reused. It has to move behind the
                // newly appended rows: left in its old place it would stand above them and push
                // them to the bottom of a short list.
                if (!self->m_spacer) {
                    self->m_spacer = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Expanding);
                }
                layout->removeItem(self->m_spacer);
                layout->addItem(self->m_spacer);
            }
            // Counts the rows just built, so the number is the size of the returned list; an empty
            // reply shows 0.
            self->m_title->setText(QStringLiteral("粉丝团（%1）").arg(self->m_items.size()));
            const bool own = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")) == anchorId;
            // Anchors looking at their own club get the "view" text even when isFans is false. A
            // reply without isFans also counts as membership, since the default above is true.
            self->m_join->setText(own || isFans ? QStringLiteral("查看粉丝团") : QStringLiteral("加入粉丝团"));
        })
        .fail([] { qInfo() << "获取守护团信息失败"; });
}

// The anchor is read from RLiveMgr at the moment of the press, independently of the id last given
// to requestFansTopList.
void rFansShow::openClubPage()
{
    RGlobalConfig* config = RGlobalConfig::getInstance();
    // Each value is encoded, so none of them can add or change a field.
    QUrlQuery query;
    // Encoding turns a value such as a&b into a%26b, and the fully encoded output below keeps it
    // in that form.
    query.addQueryItem(QStringLiteral("anchorId"),
        QString::fromUtf8(QUrl::toPercentEncoding(RLiveMgr::getInstance()->getLiveAnchorId())));
    query.addQueryItem(QStringLiteral("userId"),
        QString::fromUtf8(QUrl::toPercentEncoding(config->getConfig(QStringLiteral("userId")))));
    query.addQueryItem(QStringLiteral("sessionId"),
        QString::fromUtf8(QUrl::toPercentEncoding(config->getConfig(QStringLiteral("sessionId")))));
    const QString url = config->getConfig(QStringLiteral("H5WebServer")) + QStringLiteral("h5/fansTeam/index.html?")
        + query.toString(QUrl::FullyEncoded);
    // The address contains the session id, so it goes through maskSecretsInText before it is
    // logged; the signal below carries the unmasked address.
    qInfo().noquote() << "rFansShow::openClubPage" << maskSecretsInText(url);
    emit RLiveMgr::getInstance()->sigOpenBrowserSetWidth(url, 415, true, false);
}

// The empty override leaves the event accepted, so a press on the panel's bare area does not
// travel on to the parent widget as it would with QWidget's own handler.
void rFansShow::mousePressEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
}

// WidgetShow is emitted when the pointer enters the panel, not when the panel becomes visible.
void rFansShow::enterEvent(QEvent* event)
{
    emit WidgetShow();
    QWidget::enterEvent(event);
}

// Qt sends no leave event to a parent when the pointer moves onto one of its children, so moving
// over the rows or the button keeps the panel open.
void rFansShow::leaveEvent(QEvent* event)
{
    hide();
    QWidget::leaveEvent(event);
}
