#include "membership/RGuardsSuggest.h"

#include "activity/rCloakPopup.h"
#include "live/manager/RLiveMgr.h"
#include "membership/RGuardPrompt.h"
#include "rutility/RRPromiseError.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/LiveRoomCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/OutsideText.h"
#include "widgets/PlacedLabel.h"

#include <QButtonGroup>
#include <QDebug>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kSuggestTitleHeight = 48;
constexpr int kAnchorNameWidth = 112;

using peltra::placedLabel;

} // namespace

RGuardsSuggest::RGuardsSuggest(QWidget* parent)
    : QWidget(parent)
    , m_groupSuffix(QStringLiteral("<font color=#222234> 的守护团</font>"))
{
    setObjectName(QStringLiteral("RGuardsSuggest"));
    setWindowTitle(QStringLiteral("守护团介绍"));
    resize(712, 443);
    setStyleSheet(QStringLiteral("* { font-family: 微软雅黑; }"));

    auto* title = new QWidget(this);
    title->setObjectName(QStringLiteral("widget_title"));
    title->setGeometry(0, 0, 712, kSuggestTitleHeight);
    title->setStyleSheet(QStringLiteral("#widget_title { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                        "stop:0 rgb(176, 125, 238), stop:1 rgb(248, 112, 194)); "
                                        "border-top-left-radius: 4px; border-top-right-radius: 4px; }"));
    placedLabel(title, "label_titlename", QRect(20, 12, 200, 24), QStringLiteral("守护团介绍"),
        QStringLiteral("font-size: 16px; font-weight: bold; color: white;"));
    auto* faq = new QPushButton(QStringLiteral("守护团FAQ"), title);
    faq->setObjectName(QStringLiteral("pushButton_faq"));
    faq->setGeometry(580, 13, 71, 22);
    faq->setCursor(Qt::PointingHandCursor);
    faq->setStyleSheet(QStringLiteral("border: 1px solid white; border-radius: 11px; color: white; font-size: 11px;"));
    auto* close = new QPushButton(title);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(670, 13, 23, 23);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("border-image: url(:/panel_close.png);"));

    auto* anchorArea = new QWidget(this);
    anchorArea->setObjectName(QStringLiteral("widget_anchorarea"));
    anchorArea->setGeometry(0, kSuggestTitleHeight, 202, 443 - kSuggestTitleHeight);
    anchorArea->setStyleSheet(QStringLiteral("#widget_anchorarea { background: rgb(249, 235, 249); "
                                             "border-bottom-left-radius: 4px; }"));
    auto* box = new QWidget(anchorArea);
    box->setObjectName(QStringLiteral("widget_anchorbox"));
    box->setGeometry(20, 30, 162, 180);
    box->setStyleSheet(QStringLiteral("#widget_anchorbox { background: white; border-radius: 8px; }"));
    m_logo = placedLabel(box, "label_anchorlogo", QRect(45, 18, 72, 72), QString(), QString());
    m_logo->setScaledContents(true);
    m_name = placedLabel(box, "label_anchorname", QRect(18, 100, 125, 22), QString(),
        QStringLiteral("font-size: 16px; font-weight: bold; color: #222324;"));
    m_name->setAlignment(Qt::AlignCenter);
    m_count = placedLabel(box, "label_anchornum", QRect(18, 132, 125, 20), QStringLiteral("成员：0"),
        QStringLiteral("font-size: 12px; color: #606366;"));
    m_count->setAlignment(Qt::AlignCenter);

    auto* infoArea = new QWidget(this);
    infoArea->setObjectName(QStringLiteral("widget_infoarea"));
    infoArea->setGeometry(202, kSuggestTitleHeight, 510, 443 - kSuggestTitleHeight);
    infoArea->setStyleSheet(QStringLiteral("#widget_infoarea { background: rgb(255, 242, 255); "
                                           "border-bottom-right-radius: 4px; }"));
    auto* info = new QWidget(infoArea);
    info->setObjectName(QStringLiteral("widget_info"));
    info->setGeometry(30, 12, 450, 222);
    placedLabel(info, "label_infotext", QRect(0, 0, 450, 24), QStringLiteral("专属特权，专属守护"),
        QStringLiteral("font-size: 14px; font-weight: bold; color: #222324;"));
    placedLabel(
        info, "label_infopic", QRect(0, 30, 450, 190), QString(), QStringLiteral("border-image: url(:/sh_teq.png);"));
    auto* join = new QWidget(infoArea);
    join->setObjectName(QStringLiteral("widget_join"));
    join->setGeometry(30, 240, 450, 150);
    const QString plain = QStringLiteral("font-size: 12px; color: #222324;");
    placedLabel(join, "label_ktfw", QRect(0, 0, 70, 20), QStringLiteral("开通服务："), plain);
    m_serviceName = placedLabel(join, "label_ktfwname", QRect(70, 0, 380, 20), m_groupSuffix,
        QStringLiteral("font-size: 12px; font-weight: bold; color: rgb(153, 80, 255);"));
    placedLabel(join, "label_ktsc", QRect(0, 30, 70, 20), QStringLiteral("开通时长："), plain);
    const QString radio = QStringLiteral("QRadioButton { font-size: 12px; color: #222324; }\n"
                                         "QRadioButton::indicator { width: 16px; height: 16px; }\n"
                                         "QRadioButton::indicator:checked { image: url(:/radio_xz.png); }\n"
                                         "QRadioButton::indicator:unchecked { image: url(:/radio_wxz.png); }");
    auto makeRadio = [&](const char* name, const QString& text, int x) {
        auto* button = new QRadioButton(text, join);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(x, 30, 90, 20);
        button->setStyleSheet(radio);
        button->setCursor(Qt::PointingHandCursor);
        return button;
    };
    m_ktsc1 = makeRadio("radioButton_ktsc1", QStringLiteral(" 1个月"), 70);
    m_ktsc2 = makeRadio("radioButton_ktsc2", QStringLiteral(" 6个月"), 170);
    m_ktsc3 = makeRadio("radioButton_ktsc3", QStringLiteral("12个月"), 270);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(m_ktsc1);
    group->addButton(m_ktsc2);
    group->addButton(m_ktsc3);
    placedLabel(join, "label_ktz", QRect(0, 60, 450, 18),
        QStringLiteral("注：部分守护特权只有在守护主播的直播间才拥有。"),
        QStringLiteral("font-size: 11px; color: #909399;"));
    placedLabel(join, "label_gj", QRect(0, 104, 40, 20), QStringLiteral("共计："), plain);
    m_price = placedLabel(join, "label_gjnum", QRect(40, 98, 90, 28), QStringLiteral("19800"),
        QStringLiteral("font-size: 20px; font-weight: bold; color: rgb(153, 80, 255);"));
    placedLabel(join, "label_zs", QRect(130, 104, 40, 20), QStringLiteral("钻石"), plain);
    m_join = new QPushButton(QStringLiteral("立即加入"), join);
    m_join->setObjectName(QStringLiteral("pushButton_join"));
    m_join->setGeometry(320, 92, 130, 40);
    m_join->setCursor(Qt::PointingHandCursor);
    m_join->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(174, "
                                         "107, 255, 255), stop:1 rgba(248, 112, 194, 255)); border-radius: 20px; "
                                         "color: white; font-size: 16px; font-weight: bold;"));
    m_renew = placedLabel(join, "label_xufei", QRect(353, 94, 64, 22), QStringLiteral("立即续费"),
        QStringLiteral("font-size: 16px; font-weight: bold; color: white;"));
    m_renewTime = placedLabel(join, "label_xufeitime", QRect(320, 114, 130, 16), QStringLiteral("到期时间：2020-12-12"),
        QStringLiteral("font-size: 11px; color: rgba(255, 255, 255, 0.7);"));
    m_renewTime->setAlignment(Qt::AlignCenter);
    m_renew->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_renewTime->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* shell = new FramelessShell(this, Qt::Widget, FramelessShell::Translucent);
    shell->dragBy(QRect(0, 0, width(), kSuggestTitleHeight + 1)); // the title strip
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(faq, &QPushButton::clicked, this, &RGuardsSuggest::sltPushButtonFaq);
    connect(m_ktsc1, &QRadioButton::toggled, this, &RGuardsSuggest::sltRadioButtonKtsc1);
    connect(m_ktsc2, &QRadioButton::toggled, this, &RGuardsSuggest::sltRadioButtonKtsc2);
    connect(m_ktsc3, &QRadioButton::toggled, this, &RGuardsSuggest::sltRadioButtonKtsc3);
    connect(RLiveMgr::getInstance(), &RLiveMgr::sigUpdateGuardsNum, this, &RGuardsSuggest::refreshFromManager);
    connect(m_join, &QPushButton::clicked, this, &RGuardsSuggest::sltPushButtonJoin);

    m_prompt = new RGuardPrompt(this);
    m_promptSuccess = new RGuardPromptSuccess(this);
    m_promptRenew = new RGuardPromptRenew(this);
    m_promptFail = new RGuardPromptFail(this);
    for (QWidget* prompt : std::initializer_list<QWidget*> { m_prompt, m_promptSuccess, m_promptRenew, m_promptFail }) {
        prompt->move(0, 0);
        prompt->resize(size());
        prompt->hide();
    }
    connect(m_prompt, &RGuardPrompt::sigGuardBuySuccess, this, &RGuardsSuggest::sltGuardBuySuccess);
    connect(m_prompt, &RGuardPrompt::sigGuardBuyFail, this, &RGuardsSuggest::sltGuardBuyFail);
    connect(m_promptSuccess, &RGuardPromptDone::sigCloseGuardsSuggest, this, &RGuardsSuggest::sltCloseGuardsSuggest);
    connect(m_promptRenew, &RGuardPromptDone::sigCloseGuardsSuggest, this, &RGuardsSuggest::sltCloseGuardsSuggest);
    connect(m_promptFail, &RGuardPromptFail::sigPromptChongzhi, this, &RGuardsSuggest::sltPromptChongzhi);
    resetCard();
}

RGuardsSuggest::~RGuardsSuggest() = default;

void RGuardsSuggest::resetCard()
{
    for (QWidget* prompt : std::initializer_list<QWidget*> { m_prompt, m_promptSuccess, m_promptRenew, m_promptFail }) {
        if (prompt) {
            prompt->hide();
        }
    }
    m_logo->setPixmap(QPixmap());
    m_name->clear();
    m_count->setText(QStringLiteral("成员：0"));
    m_serviceName->setText(m_groupSuffix);
    m_ktsc1->setChecked(true);
    sltRadioButtonKtsc1(true);
    m_anchorId.clear();
    m_anchorName.clear();
    m_days = 30;
    m_durationId = QStringLiteral("1");
    m_myOvertime = 0;
    m_join->setText(QStringLiteral("立即加入"));
    m_renew->hide();
    m_renewTime->clear();
    m_renewTime->hide();
}

void RGuardsSuggest::showName(const QString& name)
{
    m_name->setText(QFontMetrics(m_name->font()).elidedText(name, Qt::ElideRight, kAnchorNameWidth));
    m_serviceName->setText(outsidetext::escaped(name) + m_groupSuffix);
}

void RGuardsSuggest::showIdAsName(const QString& id)
{
    m_name->setText(id);
    m_serviceName->setText(id.toHtmlEscaped() + m_groupSuffix);
}

void RGuardsSuggest::showCount(qint64 count, const char* logText)
{
    if (count < 0) {
        qInfo() << logText << count << m_anchorId;
        return;
    }
    m_count->setText(QStringLiteral("成员：%1").arg(count));
}

void RGuardsSuggest::showExpiry()
{
    const QString date = RLiveMgr::formatDate(m_myOvertime);
    if (!date.isEmpty()) {
        m_join->setText(QString());
        m_renew->show();
        m_renewTime->setText(QStringLiteral("到期时间：") + date);
        m_renewTime->show();
    } else {
        m_join->setText(QStringLiteral("立即加入"));
        m_renew->hide();
        m_renewTime->clear();
        m_renewTime->hide();
    }
}

void RGuardsSuggest::loadLogo(const QString& anchorId)
{
    if (!m_logoConnected) {
        connect(this, &RGuardsSuggest::sigLogoPixmap, m_logo, &QLabel::setPixmap, Qt::UniqueConnection);
        m_logoConnected = true;
    }
    QPointer<RGuardsSuggest> self(this);
    rUserImageInfoManager::getInstance()->requestLoadImage(anchorId, LoadHeadImage, true).then([self, anchorId] {
        if (!self) {
            return;
        }
        const QPixmap picture(rUserImageInfoManager::getInstance()->getImagePath(anchorId, LoadHeadImage));
        if (!picture.isNull()) {
            emit self->sigLogoPixmap(rrUtility::generatePixmap(picture, QSize(72, 72), 72));
        }
    });
}

bool RGuardsSuggest::setOpenInfo(QString anchorId)
{
    if (anchorId.isEmpty()) {
        qInfo() << "RGuardsSuggest::setOpenInfo anchor empty when entering room" << anchorId << m_anchorId;
        return false;
    }
    // After a failed fetch the same anchor is asked for again.
    if (anchorId == m_anchorId && m_infoLoaded) {
        qInfo() << "RGuardsSuggest::setOpenInfo anchor exist" << anchorId << m_anchorId;
        return true;
    }
    qInfo() << "RGuardsSuggest::setOpenInfo begin" << anchorId << m_anchorId;
    resetCard();
    m_anchorId = anchorId;
    m_infoLoaded = false;
    QPointer<RGuardsSuggest> self(this);
    LiveRoomCmd_getFansGroupData(anchorId)
        .then([self, anchorId](const RRServerResponse& response) {
            if (response.state != 1) {
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            if (!response.message) {
                throw QStringLiteral("ProtoMessage is null, state = %1").arg(response.state);
            }
            // A reply for an anchor the card no longer shows is dropped.
            if (!self || self->m_anchorId != anchorId) {
                return;
            }
            qint64 count = 0;
            qint64 overtime = 0;
            QString name;
            response.message->getInt64(QStringLiteral("fansGroupCount"), count, 0);
            response.message->getInt64(QStringLiteral("myOvertime"), overtime, 0);
            response.message->getString(QStringLiteral("anchorName"), name, QString());
            self->m_anchorName = name;
            if (name.isEmpty()) {
                self->showIdAsName(anchorId);
            } else {
                self->showName(name);
            }
            self->loadLogo(anchorId);
            self->showCount(count, "RGuardsSuggest::setOpenInfo FansNum less than zero");
            self->m_myOvertime = overtime;
            self->showExpiry();
            self->m_infoLoaded = true;
        })
        .fail([self, anchorId](const RRPromiseError& error) {
            qInfo() << "RGuardsSuggest::setOpenInfo" << error.getCode() << error.getText() << anchorId
                    << (self ? self->m_anchorId : QString());
        })
        .fail([](const QString& text) { qInfo() << text; });
    return true;
}

bool RGuardsSuggest::setOpenInfo()
{
    bool isSelf = false;
    const QString id = RLiveMgr::getInstance()->getLiveAnchorIdAndSelf(&isSelf);
    if (id.isEmpty()) {
        qInfo() << "RGuardsSuggest::setOpenInfo anchor empty when entering room" << id << isSelf << m_anchorId;
        return false;
    }
    if (id == m_anchorId) {
        qInfo() << "RGuardsSuggest::setOpenInfo anchor exist" << id << isSelf << m_anchorId;
        return true;
    }
    qInfo() << "RGuardsSuggest::setOpenInfo begin" << id << isSelf << m_anchorId;
    resetCard();
    m_anchorId = id;
    m_anchorName = rUserInfoManager::cachedNickName(id);
    if (m_anchorName.isEmpty()) {
        showIdAsName(id);
    } else {
        showName(m_anchorName);
    }
    loadLogo(id);
    const stFansGroupInfo& group = RLiveMgr::getInstance()->m_fansGroupInfo;
    if (group.anchorId == m_anchorId) {
        showCount(group.memberCount, "RGuardsSuggest::setOpenInfo FansNum less than zero");
        m_myOvertime = group.ownExpiry;
        showExpiry();
    } else {
        qInfo() << "RGuardsSuggest::setOpenInfo anchor not same" << group.anchorId << m_anchorId;
    }
    return true;
}

void RGuardsSuggest::refreshFromManager()
{
    const stFansGroupInfo& group = RLiveMgr::getInstance()->m_fansGroupInfo;
    if (m_anchorId.isEmpty() || m_anchorId != group.anchorId) {
        return;
    }
    showCount(group.memberCount, "RGuardsSuggest sigUpdateGuardsNum FansNum less than zero");
    const QString name = rUserInfoManager::cachedNickName(m_anchorId);
    if (!name.isEmpty() && name != m_anchorName) {
        m_anchorName = name;
        showName(name);
    }
    m_myOvertime = group.ownExpiry;
    showExpiry();
}

void RGuardsSuggest::selectDuration(int index)
{
    switch (index) {
    case 0:
        m_ktsc2->setChecked(true);
        break;
    case 1:
        m_ktsc1->setChecked(true);
        break;
    case 2:
        m_ktsc3->setChecked(true);
        break;
    default:
        break;
    }
}

void RGuardsSuggest::sltPushButtonFaq()
{
    emit sigGuardsHelp();
}

void RGuardsSuggest::sltRadioButtonKtsc1(bool checked)
{
    if (checked) {
        m_price->setText(QStringLiteral("19800"));
        m_days = 30;
        m_durationId = QStringLiteral("1");
    }
}

void RGuardsSuggest::sltRadioButtonKtsc2(bool checked)
{
    if (checked) {
        m_price->setText(QStringLiteral("118800"));
        m_days = 180;
        m_durationId = QStringLiteral("2");
    }
}

void RGuardsSuggest::sltRadioButtonKtsc3(bool checked)
{
    if (checked) {
        m_price->setText(QStringLiteral("237600"));
        m_days = 360;
        m_durationId = QStringLiteral("3");
    }
}

void RGuardsSuggest::sltPushButtonJoin()
{
    rUserInfoManager* users = rUserInfoManager::getInstance();
    if (users->isMyCloakOn()) {
        rCloakPopup prompt(this);
        const int answer = prompt.execWithText(
            QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，开通守护将自动关闭勇士斗篷，是否继续开通守护？"),
            QStringLiteral("开通守护"), QString());
        if (answer == QMessageBox::Cancel) {
            return;
        }
        users->updateWarriorCloak(false);
    }
    const QString name = m_anchorName.isEmpty() ? m_anchorId : m_anchorName;
    m_prompt->setPromptInfo(m_anchorId, name, m_days, m_durationId, m_myOvertime > 0);
    m_prompt->show();
    m_prompt->raise();
}

void RGuardsSuggest::sltGuardBuySuccess(bool bRenew)
{
    m_prompt->hide();
    m_promptRenew->setVisible(bRenew);
    m_promptSuccess->setVisible(!bRenew);
    (bRenew ? static_cast<QWidget*>(m_promptRenew) : m_promptSuccess)->raise();
    m_promptFail->hide();
}

void RGuardsSuggest::sltGuardBuyFail()
{
    m_prompt->hide();
    m_promptSuccess->hide();
    m_promptRenew->hide();
    m_promptFail->show();
    m_promptFail->raise();
}

void RGuardsSuggest::sltCloseGuardsSuggest()
{
    close();
}

void RGuardsSuggest::sltPromptChongzhi()
{
    qInfo() << "RGuardsSuggest::sltPromptChongzhi";
    RLiveMgr::trackDiamondEntry();
}

void RGuardsSuggest::closeEvent(QCloseEvent* event)
{
    resetCard();
    QWidget::closeEvent(event);
}

void RGuardsSuggest::wheelEvent(QWheelEvent* event)
{
    Q_UNUSED(event)
}
