/*
 * Shows one user's interest card and lets the viewer like it. requestCardInfo fills a fresh
 * InterestCardInfo from the reply, swaps it into m_cardInfo and calls updateUI, whose four steps
 * read that one struct; clicks on the heart and on a picture read it too. resetCard puts struct
 * and widgets back to the empty card, and because keywords and pictures are appended to what is
 * already there, it has to run before a second load. Replies arrive later, so their handlers hold
 * a QPointer to the widget they update and do nothing once it is gone.
 */
#include "room/audience/rInterestCardWidget.h"
#include "widgets/Present.h"
#include "widgets/WindowPolicy.h"

#include "rnetwork/RProtoBufMessage.h"
#include "room/audience/rImageViewWidget.h"
#include "rutility/RUrlCodec.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/UserDetailCmd.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FlowLayout.h"
#include "widgets/FramelessShell.h"
#include "widgets/RImageLabel.h"
#include "widgets/RToast.h"
#include "widgets/SkinStyle.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QtPromise>

namespace {

// The width of a section's content.
constexpr int kContentWidth = 313;

// Also the picture that playHeartPop animates, before the server has answered the like.
const char* const kLiked = ":/userinfo/userinfo/interest/ic_xt_light.png";
const char* const kNotLiked = ":/userinfo/userinfo/interest/ic_xt_zh.png";
const char* const kNoDescription = "TA还没有进行任何兴趣描述";

// The selectors match the object names given in the constructor and in section(), so renaming a
// widget there silently drops its style. The keyword labels have no name of their own and are
// styled as any QLabel inside widget_keyContent; m_emptyKey is such a label too, which is why a
// more specific rule takes the keyword background off it again.
const char* const kInterestCardStyle
    = "#frame{background-image:url(:/userinfo/userinfo/interest/bg_interest.png);background-repeat:no-repeat;"
      "border-radius:6px;border:1px solid #333058;}"
      "#widget,#scrollArea,#scrollAreaWidgetContents{background:transparent;border:none;}"
      "#label_logo{border-radius:38px;border:2px solid #FB14F7;}"
      "#label_name{font-size:14px;font-weight:600;color:#FFFFFF;background:transparent;}"
      "#label_likeValue{background-image:url(:/userinfo/userinfo/interest/ic_ax.png);background-repeat:no-repeat;"
      "background-position:left center;padding-left:20px;font-size:12px;font-weight:400;color:#FB14F7;}"
      "#pushButton_heart{background:transparent;border:none;}"
      "#pushButton_close{border-image:url(:/close.png);background:transparent;border:none;}"
      "#pushButton_close:hover{background:rgb(237,239,242);border-radius:4px;}"
      "#widget_key,#widget_description,#widget_image{background:qlineargradient(spread:pad,x1:0,y1:0,x2:1,y2:1,"
      "stop:0 rgba(40,18,54,0),stop:1 rgba(27,36,75,1));border-radius:8px;background-repeat:no-repeat;"
      "background-position:top right;}"
      "#widget_key{background-image:url(:/userinfo/userinfo/interest/ic_hashtag.png);}"
      "#widget_description{background-image:url(:/userinfo/userinfo/interest/ic_xq.png);}"
      "#widget_image{background-image:url(:/userinfo/userinfo/interest/photo_library.png);}"
      "#label_key,#label_description,#label_image{background:transparent;"
      "background-image:url(:/userinfo/userinfo/interest/rect.png);background-repeat:no-repeat;"
      "background-position:left center;padding-left:10px;font-size:12px;font-weight:500;color:#FFFFFF;}"
      "#widget_keyContent{background:transparent;}"
      "#widget_keyContent QLabel{background:rgba(138,122,223,0.1);border-radius:12px;padding-left:10px;"
      "padding-right:10px;padding-top:6px;padding-bottom:6px;font-size:12px;font-weight:400;color:#CBA8F3;}"
      "#widget_keyContent #label_emptyKey{background:transparent;}"
      "#label_emptyKey,#label_emptyImage{font-size:12px;font-weight:400;color:#CBA8F3;background:transparent;}"
      "#label_descriptionContent{font-size:12px;font-weight:400;color:#CBA8F3;background:transparent;border:none;}"
      "#widget_imageContent{background:transparent;}"
      "#widget_imageContent QLabel{border-radius:8px;}";

// Builds the panel shared by the three sections, with its heading already in the layout. The
// caller adds the content below through panel->layout(). The panel belongs to parent, and head
// receives the heading label and must not be null.
QWidget* section(QWidget* parent, const QString& name, const QString& titleName, const QString& title, QLabel** head)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAttribute(Qt::WA_StyledBackground);
    // Less the 15 px margins on both sides this leaves 343 - 30 = 313 px, the value of
    // kContentWidth. The two have to change together, or the row heights are worked out for the
    // wrong width.
    panel->setFixedWidth(343);
    // The height of a section with one 39 px content area: 14 + 17 + 16 + 39 + 14 = 100.
    panel->setMinimumHeight(100);
    auto* layout = new QVBoxLayout(panel);
    layout->setSpacing(16);
    layout->setContentsMargins(15, 14, 15, 14);
    auto* label = new QLabel(title, panel);
    label->setObjectName(titleName);
    label->setFixedHeight(17);
    layout->addWidget(label);
    *head = label;
    return panel;
}

// Deletes the widgets placed in the area's layout but keeps the layout itself, which the next
// update finds and fills again. An area without a layout is left alone, as on the first resetCard.
// Children that were never added to the layout, such as m_emptyKey and m_emptyImage, survive.
void emptyLayout(QWidget* area)
{
    if (QLayout* layout = area->layout()) {
        while (QLayoutItem* item = layout->takeAt(0)) {
            // A layout item does not own its widget, so both are deleted, the widget first because
            // it is reached through the item. For an item without a widget this deletes null,
            // which does nothing.
            delete item->widget();
            delete item;
        }
    }
}

} // namespace

// ---------------------------------------------------------------- thumbnails

rInterestPixLabel::rInterestPixLabel(QWidget* parent)
    : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

rInterestPixLabel::~rInterestPixLabel() = default;

// Stores the URL at once, so a click can already report it while the picture is still loading. The
// label needs its final size before the reply comes, because the picture is scaled to the size the
// label has at that moment.
void rInterestPixLabel::setImageUrl(const QString& imageUrl)
{
    m_imageUrl = imageUrl;
    QPointer<rInterestPixLabel> self(this);
    rUserImageInfoManager::getInstance()
        ->requestTempImage(imageUrl)
        .then([self](const QString& path) {
            // The thumbnail may have been deleted by resetCard in the meantime, and a path may
            // come back empty or name a file that does not exist. In these cases the label stays
            // blank.
            if (!self || path.isEmpty() || !QFileInfo::exists(path)) {
                return;
            }
            // Expanding makes the picture cover the whole label with one side possibly too long;
            // paintEvent cuts off the excess.
            self->setPixmap(loadScaledPixmap(path, self->size(), Qt::KeepAspectRatioByExpanding));
            self->update();
        })
        .fail([] {});
}

// Any mouse button counts as a click, and it is reported on press, not on release.
void rInterestPixLabel::mousePressEvent(QMouseEvent* event)
{
    emit sigClicked(m_imageUrl);
    QLabel::mousePressEvent(event);
}

// Replaces QLabel's own painting, so neither text nor a style sheet border or background of the
// label is drawn here. Until a pixmap has been set nothing is painted.
void rInterestPixLabel::paintEvent(QPaintEvent*)
{
    const QPixmap shown = pixmap(Qt::ReturnByValue);
    if (shown.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    // The radius in the style sheet does not clip the pixmap, so the corners are cut here with a
    // path of the same 8 px.
    clip.addRoundedRect(QRectF(rect()), 8, 8, Qt::AbsoluteSize);
    painter.setClipPath(clip);
    // A label-sized window is centred on the pixmap and drawn without scaling. For a 96 x 96 label
    // and a 192 x 96 pixmap the centre is (95, 47), so the window starts at (48, 0) and 48 px are
    // lost on either side.
    QRect source(QPoint(0, 0), size());
    source.moveCenter(shown.rect().center());
    painter.drawPixmap(rect(), shown, source);
}

// ---------------------------------------------------------------- the card

rInterestCardWidget::rInterestCardWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rInterestCardWidget"));
    setWindowTitle(QStringLiteral("兴趣卡"));
    resize(375, 482);
    setFixedSize(375, 482);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setStyleSheet(QString::fromUtf8(kInterestCardStyle));

    // Dragged by its top 34 px.
    auto* shell = new FramelessShell(this, windowFlags(), FramelessShell::Translucent);
    // The cast is unchecked and holds only as long as addFrame returns a QFrame here.
    auto* frame = static_cast<QFrame*>(shell->addFrame(
        { QStringLiteral("frame") }, QMargins(), QStringLiteral("horizontalLayout"), FramelessShell::Panel::Bare));
    frame->setLineWidth(0);
    shell->dragBy(QRect(0, 0, width(), 34));
    auto* column = new QVBoxLayout(frame);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    auto* header = new QWidget(frame);
    header->setObjectName(QStringLiteral("widget"));
    header->setFixedHeight(125);
    m_logo = new RImageLabel(header);
    m_logo->setObjectName(QStringLiteral("label_logo"));
    // Half of 76 is 38, the radius label_logo has in the style sheet, which makes the outline a
    // circle.
    m_logo->setGeometry(20, 20, 76, 76);
    m_logo->setScaledContents(true);
    m_name = new QLabel(header);
    m_name->setObjectName(QStringLiteral("label_name"));
    m_name->setGeometry(116, 37, 151, 20);
    // A nickname is text chosen by a user; with automatic format detection a name containing tags
    // would be rendered as rich text.
    m_name->setTextFormat(Qt::PlainText);
    m_likeValue = new QLabel(header);
    m_likeValue->setObjectName(QStringLiteral("label_likeValue"));
    m_likeValue->setGeometry(116, 63, 101, 16);
    m_heart = new QPushButton(header);
    m_heart->setObjectName(QStringLiteral("pushButton_heart"));
    m_heart->setGeometry(309, 42, 32, 32);
    m_heart->setIconSize(QSize(32, 32));
    m_heart->setCursor(Qt::PointingHandCursor);
    m_close = shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(341, 8, 22, 22) }, header);
    column->addWidget(header);

    m_scrollArea = new QScrollArea(frame);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setLineWidth(0);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setAlignment(Qt::AlignCenter);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it.
    m_contents = new QWidget();
    m_contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // The visible area below the header: 375 - 2 = 373 wide and 482 - 2 - 125 = 355 high, the 2
    // being the frame's 1 px border on both sides. With setWidgetResizable the scroll area adjusts
    // it from there.
    m_contents->setGeometry(0, 0, 373, 355);
    auto* sections = new QVBoxLayout(m_contents);
    sections->setObjectName(QStringLiteral("verticalLayout_2"));
    sections->setSpacing(14);
    sections->setContentsMargins(15, 0, 15, 13);

    QLabel* title = nullptr;
    QWidget* keys = section(
        m_contents, QStringLiteral("widget_key"), QStringLiteral("label_key"), QStringLiteral("TA的关键词"), &title);
    m_keyContent = new QWidget(keys);
    m_keyContent->setObjectName(QStringLiteral("widget_keyContent"));
    m_keyContent->setMinimumHeight(39);
    // Placed by hand and kept out of any layout, so emptyLayout does not delete it and it can be
    // shown and hidden for the life of the card. m_emptyImage is handled the same way.
    m_emptyKey = new QLabel(QStringLiteral("TA还没有添加关键词"), m_keyContent);
    m_emptyKey->setObjectName(QStringLiteral("label_emptyKey"));
    m_emptyKey->setGeometry(0, 0, 313, 39);
    m_emptyKey->setAlignment(Qt::AlignCenter);
    keys->layout()->addWidget(m_keyContent);
    sections->addWidget(keys);

    QWidget* description = section(m_contents, QStringLiteral("widget_description"),
        QStringLiteral("label_description"), QStringLiteral("TA的兴趣描述"), &title);
    m_description = new QLabel(QString::fromUtf8(kNoDescription), description);
    m_description->setObjectName(QStringLiteral("label_descriptionContent"));
    m_description->setFixedWidth(313);
    m_description->setLineWidth(0);
    m_description->setAlignment(Qt::AlignCenter);
    m_description->setWordWrap(true);
    description->layout()->addWidget(m_description);
    sections->addWidget(description);

    QWidget* images = section(m_contents, QStringLiteral("widget_image"), QStringLiteral("label_image"),
        QStringLiteral("TA的兴趣图片"), &title);
    m_imageContent = new QWidget(images);
    m_imageContent->setObjectName(QStringLiteral("widget_imageContent"));
    m_imageContent->setMinimumHeight(39);
    m_emptyImage = new QLabel(QStringLiteral("TA还没上传兴趣图片"), m_imageContent);
    m_emptyImage->setObjectName(QStringLiteral("label_emptyImage"));
    m_emptyImage->setGeometry(0, 0, 313, 39);
    m_emptyImage->setAlignment(Qt::AlignCenter);
    images->layout()->addWidget(m_imageContent);
    sections->addWidget(images);
    // Takes up spare height so that the sections stay at the top. At their minimum heights they
    // need 3 x 100 + 2 x 14 + 13 = 341 of the 355 px.
    sections->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_scrollArea->setWidget(m_contents);
    column->addWidget(m_scrollArea);

    initWidget();
    connect(m_heart, &QPushButton::clicked, this, &rInterestCardWidget::sltHeartBtnClicked);
    // Has to come last, since it touches the labels, the heart and both content areas created
    // above.
    resetCard();
}

// The viewer is created without a parent, so no other widget deletes it and an open one would
// outlive the card. If it was closed before, the QPointer is already null.
rInterestCardWidget::~rInterestCardWidget()
{
    if (m_imageView) {
        m_imageView->deleteLater();
    }
}

void rInterestCardWidget::initWidget()
{
    bool ok = false;
    // If the sheet cannot be read, the scroll bar keeps its default look.
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &ok);
    if (ok) {
        m_scrollArea->verticalScrollBar()->setStyleSheet(sheet);
    }
}

// The struct is cleared before setHeartState, which reads it to decide whether the heart is
// visible; on the empty card the heart is therefore hidden.
void rInterestCardWidget::resetCard()
{
    m_cardInfo = InterestCardInfo();
    m_likeValue->setText(QStringLiteral("0"));
    m_logo->clear();
    setHeartState(false);
    m_emptyKey->show();
    emptyLayout(m_keyContent);
    m_description->setText(QString::fromUtf8(kNoDescription));
    emptyLayout(m_imageContent);
    m_emptyImage->show();
}

// Asks for the card and returns at once. A state other than 1, a reply without a message or a
// failed request leaves the card as it is, with no notice to the user.
void rInterestCardWidget::requestCardInfo(const QString& userId)
{
    QPointer<rInterestCardWidget> self(this);
    UserDetailCmd_getUserInterestCardInfo(userId)
        .then([self, userId](const RRServerResponse& response) {
            if (!self || response.state != 1 || !response.message) {
                return;
            }
            const RProtoBufMessage& message = *response.message;
            InterestCardInfo info;
            info.userId = userId;
            message.getString(QStringLiteral("headUrl"), info.headUrl, QString());
            message.getString(QStringLiteral("nickName"), info.nickName, QString());
            qint32 likes = 0;
            message.getInt32(QStringLiteral("likes"), likes, 0);
            info.likes = likes;
            message.getBool(QStringLiteral("isLike"), info.isLike, true);
            message.getString(QStringLiteral("content"), info.content, QString());
            info.userKeyword = message.getRepeatedString(QStringLiteral("userKeyword"));
            info.pic = message.getRepeatedString(QStringLiteral("pic"));
            if (!info.nickName.isEmpty()) {
                info.nickName = urlDecode(info.nickName);
            }
            // All fields are read into a local struct first, so m_cardInfo changes in one step and
            // updateUI never sees a mix of two users.
            std::swap(self->m_cardInfo, info);
            self->updateUI();
        })
        .fail([] {});
}

// Sets the icon from the argument but the visibility from m_cardInfo, so the struct has to be up
// to date before the call. One keyword, a description or one picture is enough to show the heart;
// a card with just a name and 5 likes has none and cannot be liked.
void rInterestCardWidget::setHeartState(bool liked)
{
    m_heart->setIcon(QIcon(QString::fromUtf8(liked ? kLiked : kNotLiked)));
    m_heart->setVisible(
        !m_cardInfo.userKeyword.isEmpty() || !m_cardInfo.content.isEmpty() || !m_cardInfo.pic.isEmpty());
}

// Redraws from m_cardInfo without fetching anything. Keywords and pictures are added, not
// replaced, so a second call with the same struct would show them twice.
void rInterestCardWidget::updateUI()
{
    updateHeader();
    updateKeywords();
    updateDescription();
    updatePictures();
}

void rInterestCardWidget::updateHeader()
{
    // A copy, so that m_cardInfo.headUrl keeps the form the server sent.
    QString url = m_cardInfo.headUrl;
    rUserImageInfoManager::getFullImageUrl(url);
    m_logo->loadImage(url, m_cardInfo.userId);
    m_likeValue->setText(QString::number(m_cardInfo.likes));
    m_name->setText(m_cardInfo.nickName);
    setHeartState(m_cardInfo.isLike);
}

void rInterestCardWidget::updateKeywords()
{
    m_emptyKey->setVisible(m_cardInfo.userKeyword.isEmpty());
    if (m_cardInfo.userKeyword.isEmpty()) {
        return;
    }
    // The first keywords find no layout and create it; after a resetCard the emptied layout is
    // still there and is used again.
    auto* flow = dynamic_cast<FlowLayout*>(m_keyContent->layout());
    if (!flow) {
        flow = new FlowLayout(m_keyContent, 0, 14, 12);
        flow->setRowAdjust(false);
    }
    for (const QString& keyword : qAsConst(m_cardInfo.userKeyword)) {
        auto* label = new QLabel(m_keyContent);
        label->setTextFormat(Qt::PlainText);
        label->setText(keyword);
        // Twice the 12 px radius in the style sheet, which gives the label fully round ends.
        label->setFixedHeight(24);
        flow->addWidget(label);
    }
    // The section grows with its rows of keywords (the scroll area does not ask for it).
    m_keyContent->setMinimumHeight(qMax(39, flow->heightForWidth(kContentWidth)));
}

// The placeholder is plain text centred by the label's alignment, while a real description is a
// rich text paragraph that sets its own left alignment and line height. An entry such as "<b>" is
// escaped to "&lt;b&gt;" and appears as typed.
void rInterestCardWidget::updateDescription()
{
    if (m_cardInfo.content.isEmpty()) {
        m_description->setText(QString::fromUtf8(kNoDescription));
        return;
    }
    // The user's own text goes into the paragraph as text, never as markup.
    m_description->setText(QStringLiteral("<html><head/><body><p style=\"font-size:12px; font-weight:400; "
                                          "color:#CBA8F3; line-height:18px;text-align:left;\">%1</p></body></html>")
                               .arg(m_cardInfo.content.toHtmlEscaped()));
}

void rInterestCardWidget::updatePictures()
{
    m_emptyImage->setVisible(m_cardInfo.pic.isEmpty());
    if (m_cardInfo.pic.isEmpty()) {
        return;
    }
    auto* flow = dynamic_cast<FlowLayout*>(m_imageContent->layout());
    if (!flow) {
        flow = new FlowLayout(m_imageContent, 0, 12, 12);
        flow->setContentsMargins(0, 0, 0, 12);
        flow->setRowAdjust(false);
    }
    // qAsConst keeps the loop from detaching the shared list, which would copy it.
    for (const QString& url : qAsConst(m_cardInfo.pic)) {
        auto* thumbnail = new rInterestPixLabel(m_imageContent);
        connect(thumbnail, &rInterestPixLabel::sigClicked, this, &rInterestCardWidget::sltPixClicked);
        thumbnail->setAlignment(Qt::AlignCenter);
        // Fixed before the picture is requested, because the picture is scaled to this size. A row
        // of 313 px holds at most three thumbnails, as four would need 384 px.
        thumbnail->setFixedSize(96, 96);
        flow->addWidget(thumbnail);
        QPointer<rInterestPixLabel> guard(thumbnail);
        // The request starts after this loop is done and all thumbnails are in the layout. The URL
        // is captured by value, since the loop variable is gone by then, and the guard covers
        // thumbnails that resetCard deletes before the timer fires.
        QTimer::singleShot(10, this, [guard, url] {
            if (guard) {
                guard->setImageUrl(url);
            }
        });
    }
    // Never below 39 px, the height of the label shown when there are no pictures.
    m_imageContent->setMinimumHeight(qMax(39, flow->heightForWidth(kContentWidth)));
}

// A card already liked just shows a toast and sends nothing. Otherwise the request goes out and
// the heart animation starts without waiting for the reply; count, icon and isLike change after
// the server has confirmed.
void rInterestCardWidget::sltHeartBtnClicked()
{
    if (m_cardInfo.isLike) {
        RToast::getInstance()->showToast(QStringLiteral("今天点赞过啦"), 2000);
        return;
    }
    QPointer<rInterestCardWidget> self(this);
    UserDetailCmd_likeUserInterestCard(m_cardInfo.userId)
        .then([self](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state != 1) {
                RToast::getInstance()->showToast(response.text, 2000);
                return;
            }
            InterestCardInfo& card = self->m_cardInfo;
            // The new count is worked out locally instead of loading the card again, so 12 becomes
            // 13 even if others have liked it since.
            ++card.likes;
            card.isLike = true;
            self->setHeartState(true);
            self->m_likeValue->setText(QString::number(card.likes));
            // The cached record is updated before the signal so that a receiver reading it finds
            // the new count. Without a cached record this step is skipped and the signal is still
            // sent.
            if (const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(card.userId)) {
                user->setLikes(card.likes);
            }
            emit self->sigLikesIncreas();
        })
        .fail([] {});
    playHeartPop();
}

// Animates a temporary copy laid over the heart, so the button itself keeps its place and can
// change its icon meanwhile.
void rInterestCardWidget::playHeartPop()
{
    auto* pop = new QLabel(m_heart->parentWidget());
    pop->setGeometry(m_heart->geometry());
    pop->setScaledContents(true);
    pop->setPixmap(QPixmap(QString::fromUtf8(kLiked)));
    peltra::shapeToWhatItDraws(pop);
    pop->setStyleSheet(QStringLiteral("background:transparent;"));
    pop->show();
    const QRect r = m_heart->geometry();
    const int w = r.width();
    const int h = r.height();
    auto* animation = new QPropertyAnimation(pop, "geometry");
    animation->setDuration(1500);
    animation->setStartValue(r);
    // With the 32 px heart at (309, 42) integer division gives 5 and 10, so after 375 ms the copy
    // is 47 x 47 at (304, 37). The second, smaller swell uses 4 and 8 and reaches 44 x 44 at 1125
    // ms.
    animation->setKeyValueAt(0.25, r.adjusted(-w / 6, -h / 6, w / 3, h / 3));
    animation->setKeyValueAt(0.5, r);
    animation->setKeyValueAt(0.75, r.adjusted(-w / 8, -h / 8, w / 4, h / 4));
    animation->setEndValue(r);
    // The label goes when the animation has finished, and the animation, which has no parent,
    // deletes itself through DeleteWhenStopped.
    connect(animation, &QPropertyAnimation::finished, pop, &QObject::deleteLater);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// The position is looked up in the current list, so a URL no longer on the card is ignored. If a
// URL occurs twice, the first position is used.
void rInterestCardWidget::sltPixClicked(QString imgUrl)
{
    const int index = m_cardInfo.pic.indexOf(imgUrl);
    if (index < 0) {
        return;
    }
    if (!m_imageView) {
        m_imageView = new rImageViewWidget(nullptr);
        // Closing the viewer deletes it and clears the QPointer, so the next click builds a new
        // one with the current pictures.
        m_imageView->setAttribute(Qt::WA_DeleteOnClose);
        m_imageView->setImageList(m_cardInfo.pic, index);
    }
    peltra::present(m_imageView);
    m_imageView->raise();
}

void rInterestCardWidget::resizeEvent(QResizeEvent* event)
{
    QPointer<rInterestCardWidget> self(this);
    // Deferred to the next pass of the event loop, so the move happens after the resize has been
    // handled. The card may be gone by then.
    QTimer::singleShot(0, this, [self] {
        if (!self) {
            return;
        }
        const QScreen* screen = self->screen();
        if (!screen) {
            return;
        }
        const QRect area = screen->geometry();
        // Centres vertically and leaves x alone. On a 1080 px high screen starting at 0 the centre
        // is 539, so a card 482 px high lands at y = 539 - 241 = 298.
        self->move(self->x(), area.center().y() - self->height() / 2);
    });
    QWidget::resizeEvent(event);
}
