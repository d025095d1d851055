/*
 * Collects a theme, a punishment and a battle length, and sends them as a challenge to the
 * opponent given by setUser(). sendChallenge() checks the input, closes the window and lets both
 * texts pass the word filter one after the other before invite() sends the request. The PK
 * button's busy mark runs through all of this: closing the window unsent, a refused text or a
 * failed invitation each release it with sigReleasePkIcon. After a successful invitation the mark
 * stays set, because the flow goes on.
 */
#include "room/pk/RChallengeSetWidget.h"

#include "room/pk/PkDialogFrame.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RRServerComm.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/FramelessShell.h"
#include "widgets/MyMessageBox.h"
#include "widgets/OutsideText.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QtPromise>

namespace {

QLabel* formLabel(QWidget* parent, const char* name, const QString& text, int y)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(30, y, 48, 12);
    label->setFixedSize(48, 12);
    return label;
}

// The length limit of 8 characters holds for both fields. QLineEdit does not take ownership of the
// validator, which is why one object can serve several edits and needs a parent that outlives
// them.
QLineEdit* formEdit(QWidget* parent, const char* name, const QString& placeholder, int y, QValidator* validator)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(120, y, 222, 32);
    edit->setFixedSize(222, 32);
    edit->setPlaceholderText(placeholder);
    edit->setMaxLength(8);
    edit->setValidator(validator);
    return edit;
}

} // namespace

RChallengeSetWidget::RChallengeSetWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RChallengeSetWidget"));
    setWindowTitle(QStringLiteral("我要挑战"));
    // The width of 370 matches the strip that addTitle() lays out, and the radius of 6 matches the
    // border-radius of #frame, so the strip's upper corners fit the body's.
    const pkdialog::Form form { QSize(370, 370),
        QStringLiteral("QWidget{font-family:'微软雅黑';}"
                       "#frame{background-color:rgba(13,12,26,1);border-radius:6px;}"
                       "#label_user{font-size:16px;color:#FFFFFF;background:transparent;}"
                       "#label_item,#label_punishment,#label_time{font-size:12px;color:#FFFFFF;}"
                       "QLineEdit{border-radius:16px;font-size:12px;color:rgba(200,200,200,1);padding-left:10px;"
                       "background-color:rgb(27,26,44);border:none;}"
                       "#pushButton_sure{background-color:qlineargradient(spread:pad,x1:0,y1:0,x2:1,y2:0,"
                       "stop:0 rgba(135,18,255,1),stop:1 rgba(51,180,255,1));border-radius:20px;font-size:16px;"
                       "color:#FFFFFF;}"
                       "#label_marked{font-size:10px;color:rgba(255,255,255,0.5);}"
                       "QAbstractItemView::item{height:32px;}"
                       "QAbstractItemView::item:selected{background-color:rgba(0,0,0,0.06);}"),
        QStringLiteral("我要挑战"), 20, 6 };
    FramelessShell* shell = pkdialog::shell(this, form);
    QWidget* frame = shell->addFrame({ QStringLiteral("frame") });
    pkdialog::addTitle(shell, form);
    // The opponent's name lies over the strip: the window is dragged by the
    // strip's whole area.
    shell->dragBy(QRect(0, 1, QWIDGETSIZE_MAX, 47));
    // The text here is only a placeholder until setUser() puts in the opponent's name.
    m_user = new QLabel(QStringLiteral("超酷万人对象"), frame);
    m_user->setObjectName(QStringLiteral("label_user"));
    m_user->setGeometry(100, 0, 201, 48);
    m_user->setFixedHeight(48);

    // No whitespace anywhere; the shared validator serves both fields.
    auto* noBlanks = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\S*$")), this);
    formLabel(frame, "label_item", QStringLiteral("对战主题"), 90);
    m_theme = formEdit(frame, "lineEdit_item", QStringLiteral("请输入对战主题"), 80, noBlanks);
    formLabel(frame, "label_punishment", QStringLiteral("惩罚内容"), 150);
    m_punishment = formEdit(frame, "lineEdit_punishment", QStringLiteral("请输入惩罚内容"), 140, noBlanks);
    formLabel(frame, "label_time", QStringLiteral("对战时间"), 210);
    m_length = new QComboBox(frame);
    m_length->setObjectName(QStringLiteral("comboBox_time"));
    m_length->setEditable(false);
    m_length->setGeometry(120, 200, 222, 32);
    m_length->setFixedSize(222, 32);
    // These texts are also the keys of durationOf(): an entry added or reworded here needs the
    // same change there, or its duration becomes 0.
    m_length->addItems({ QStringLiteral("5分钟"), QStringLiteral("10分钟"), QStringLiteral("20分钟") });
    m_length->setCurrentIndex(0);
    m_length->setView(new QListView(m_length));
    m_length->setStyleSheet(QStringLiteral(
        "QComboBox{border-radius:16px;font-size:12px;color:#FFFFFF;padding-left:12px;"
        "background-color:rgba(27,26,44,1);}"
        "QComboBox::drop-down{border:none;margin-right:10px;margin-top:10px;}"
        "QComboBox::down-arrow{width:6px;height:4px;border-image:url(:/ic_xiala.png);}"
        "QComboBox QAbstractItemView{border:1px solid rgba(255,255,255,0.05);border-radius:6px;padding:5px;"
        "background-color:#1B1A2C;color:#FFFFFF;outline:0px;}"
        "QComboBox QAbstractItemView::item{height:30px;}"
        "QComboBox QAbstractItemView::item:selected,QComboBox QAbstractItemView::item:hover"
        "{background-color:rgba(255,255,255,5%);color:#FFFFFF;}"));
    auto* sure = new QPushButton(QStringLiteral("发起挑战"), frame);
    sure->setObjectName(QStringLiteral("pushButton_sure"));
    sure->setGeometry(85, 280, 200, 40);
    sure->setFixedSize(200, 40);
    auto* tip = new QLabel(QStringLiteral("tips:发起挑战后，对方将收到邀战申请"), frame);
    tip->setObjectName(QStringLiteral("label_marked"));
    // A 10 px text needs a little more than 10 px of height to show whole.
    tip->setGeometry(97, 338, 180, 14);
    tip->setFixedSize(180, 14);

    pkdialog::followPkButton(this);
    connect(sure, &QPushButton::clicked, this, &RChallengeSetWidget::sendChallenge);
}

// Call before showing the window for an opponent: sendChallenge() takes the id stored here. Theme,
// punishment and length keep what was entered last.
void RChallengeSetWidget::setUser(const QString& userId, const QString& userName)
{
    m_inviteeId = userId;
    // The name was chosen by another user, so it is shown as plain text and not read as markup.
    outsidetext::setPlain(m_user, userName);
}

// Turns the chosen text into seconds, for example "10分钟" into 10 * 60 = 600. A text outside the
// list gives 0.
int RChallengeSetWidget::durationOf(const QString& lengthText)
{
    if (lengthText == QStringLiteral("5分钟"))
        return 300;
    if (lengthText == QStringLiteral("10分钟"))
        return 600;
    if (lengthText == QStringLiteral("20分钟"))
        return 1200;
    return 0;
}

void RChallengeSetWidget::sendChallenge()
{
    const QString theme = m_theme->text();
    const QString punishment = m_punishment->text();
    // The validator accepts an empty field, so emptiness is tested here. Blanks need no test,
    // since the validator keeps them out. The window stays open and the mark stays set, so the
    // host can complete the form.
    if (theme.isEmpty() || punishment.isEmpty()) {
        MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), QStringLiteral("请输入内容！"), false, QString());
        return;
    }
    const int duration = durationOf(m_length->currentText());
    // Copied now because the answers come later, when setUser() may already have stored another
    // opponent.
    const QString inviteeId = m_inviteeId;
    QPointer<RChallengeSetWidget> self(this);
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // The punishment is filtered only after the theme has passed. Returning the inner promise
    // joins it to the chain, so a refusal of either text ends in the one fail handler below, and
    // the pair carries both filtered texts on.
    mgr->filterSensitiveWord(theme, QString(), QString(), -1, -1)
        .then([punishment](const QString& filteredTheme) {
            return RLiveMgr::getInstance()
                ->filterSensitiveWord(punishment, QString(), QString(), -1, -1)
                .then([filteredTheme](
                          const QString& filteredPunishment) { return qMakePair(filteredTheme, filteredPunishment); });
        })
        .then([self, inviteeId, duration](const QPair<QString, QString>& texts) {
            // The filtered texts are sent, not the typed ones. invite() handles its own failure,
            // so the handler below does not see it.
            if (self)
                self->invite(inviteeId, texts.first, texts.second, duration);
        })
        .fail([inviteeId] {
            // A refused text ends the attempt: the anchor may try again.
            qInfo() << "inviteFight filter refused" << inviteeId;
            emit RLiveMgr::getInstance()->sigReleasePkIcon();
        });
    // Must come before close(): closeEvent() would otherwise release the mark while the challenge
    // is still on its way, and a click on the PK button could start a second flow.
    m_releaseOnClose = false;
    close();
}

// Sends the invitation and handles its outcome by itself, usually after the window has closed.
// Success is only logged; both kinds of failure release the mark.
void RChallengeSetWidget::invite(
    const QString& inviteeId, const QString& title, const QString& punishment, int duration)
{
    QPointer<RChallengeSetWidget> self(this);
    RLiveMgr::getInstance()
        ->inviteFight(inviteeId, title, punishment, duration)
        .then([self, inviteeId, title, punishment, duration](const RRServerResponse& response) {
            if (response.state == 1) {
                qInfo() << "inviteFight success" << inviteeId << title << punishment << duration;
                return;
            }
            const QString text = getResponseErrorText(response);
            qInfo() << "inviteFight fail1" << text << response.state << inviteeId << title << punishment << duration;
            // The window may be gone by now; the pointer then yields null and the box is shown
            // without a parent.
            MyMessageBox::showMessage(self.data(), QStringLiteral("提示"), text, false, QString());
            emit RLiveMgr::getInstance()->sigReleasePkIcon();
        })
        .fail([inviteeId, title, punishment, duration](const RRPromiseError& error) {
            // No response means no server text to show, so this failure is logged without a box.
            qInfo() << "inviteFight fail2" << error.getText() << error.getCode() << inviteeId << title << punishment
                    << duration;
            emit RLiveMgr::getInstance()->sigReleasePkIcon();
        });
}

// Tells a dismissal from a close after sending. Dismissing the window, also through
// sigClosePKSomeWidget, gives up the challenge and releases the mark. After sending, the release
// is skipped once and the flag is set again, so the next time the window is opened and dismissed
// the mark is released as usual.
void RChallengeSetWidget::closeEvent(QCloseEvent* event)
{
    if (m_releaseOnClose)
        emit RLiveMgr::getInstance()->sigReleasePkIcon();
    else
        m_releaseOnClose = true;
    event->accept();
}
