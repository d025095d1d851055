/*
 * Shows a dialog whose single text argument is split into a title line and a body, with known
 * names in the body turned into links. The constructor builds the labels first, then the buttons,
 * then the link table, and sets the text last, because each step uses what the earlier ones made.
 * A link carries just its name; the address is looked up in linkUrl when it is clicked and then
 * handed to RLiveMgr's signal. The static entries construct a box, place it and either wait for
 * the answer or leave it open.
 */
#include "widgets/MyTitleMessageBox.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/rH5WebConfigMgr.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Serves as search text in the body, as link target and as key in m_links, so a message must hold
// it character for character, brackets included, to get a link.
const char kConventionLink[] = "《文明公约》";
constexpr int kConventionDefine = 47;

const char kBlueButtonStyle[] = "QPushButton{color:#FFFFFF;background:qlineargradient(spread:pad, x1:0, y1:0, "
                                "x2:1, y2:0, stop:0 #3355FF, stop:1 #19B2FF);border-radius:4px;}"
                                "QPushButton:hover{background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
                                "stop:0 #388BFF, stop:1 #37DAFF);}";
const char kGreyBoxButtonStyle[] = "QPushButton{color:rgb(34, 35, 36);background:#F5F7FA;border-radius:4px;}"
                                   "QPushButton:hover{background:#E2E7EF;}";

} // namespace

MyTitleMessageBox::MyTitleMessageBox(QWidget* parent, const QString& title, const QString& text,
    const QString& acceptText, const QString& rejectText, QDialogButtonBox::StandardButtons buttons,
    QDialogButtonBox::StandardButton defaultButton)
    : MessageBoxBase(parent)
{
    // Has to come first: it creates m_buttonRow, m_title and m_body, which the calls below use.
    setupUi();

    // Names the window only, replacing the name setupUi gave it. The bold line on the card comes
    // from the text argument, through setText.
    setWindowTitle(title);

    addButtons(buttons, defaultButton, m_buttonRow);
    setButtonTexts(acceptText, rejectText, QLatin1String(kBlueButtonStyle), QLatin1String(kGreyBoxButtonStyle));
    // Must precede setText: addLinks wraps only names already in m_links, so in the reverse order
    // the name would stay plain text.
    initLinks();
    setText(text);
    setModal(true);
}

MyTitleMessageBox::~MyTitleMessageBox() = default;

void MyTitleMessageBox::setupUi()
{
    setObjectName(QStringLiteral("MyTitleMessageBox"));
    setWindowTitle(QStringLiteral("提示"));
    setStyleSheet(QStringLiteral("QPushButton{color:#FFFFFF;background:qlineargradient(spread:pad, x1:0, y1:0, "
                                 "x2:1, y2:0, stop:0 #3355FF, stop:1 #19B2FF);border-radius:4px;}"));
    QVBoxLayout* verticalLayout = buildCard(2);
    m_frame->setFixedSize(300, 164);

    auto* titleRow = new QHBoxLayout();
    titleRow->setObjectName(QStringLiteral("horizontalLayoutTitle"));
    titleRow->setSpacing(0);
    titleRow->setContentsMargins(20, 0, 0, 0);
    titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_title = new QLabel(m_frame);
    m_title->setObjectName(QStringLiteral("label_title"));
    QFont titleFont = m_title->font();
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    titleFont.setWeight(75);
    m_title->setFont(titleFont);
    m_title->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);\ncolor: rgb(0, 0, 0);"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setText(QStringLiteral("标题"));
    titleRow->addWidget(m_title);
    titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    titleRow->addWidget(makeCloseButton(m_frame));
    verticalLayout->addLayout(titleRow);

    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_body = new QLabel(m_frame);
    m_body->setObjectName(QStringLiteral("label_MyTitleMessageBox"));
    QFont bodyFont = m_body->font();
    bodyFont.setPointSize(11);
    m_body->setFont(bodyFont);
    m_body->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);\ncolor: rgb(0, 0, 0);"));
    m_body->setAlignment(Qt::AlignCenter);
    m_body->setText(QStringLiteral("信息"));
    verticalLayout->addWidget(m_body);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_buttonRow = new QHBoxLayout();
    m_buttonRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_buttonRow->setSpacing(6);
    verticalLayout->addLayout(m_buttonRow);

    // Connects slots named on_<object name>_<signal>, so it needs the object names set above.
    // sltLinkActivated does not follow that pattern and is connected by hand in initLinks.
    QMetaObject::connectSlotsByName(this);
}

void MyTitleMessageBox::initLinks()
{
    // The address starts empty; linkUrl fills it in once a lookup succeeds.
    m_links.insert(QString::fromUtf8(kConventionLink), QString());
    connect(m_body, &QLabel::linkActivated, this, &MyTitleMessageBox::sltLinkActivated);
}

void MyTitleMessageBox::sltLinkActivated(const QString& link)
{
    // The link text is the href addLinks wrote, that is the name and not an address. With no
    // address known, the click does nothing.
    const QString url = linkUrl(link);
    if (!url.isEmpty()) {
        emit RLiveMgr::getInstance()->sigOpenBrowser(url, false, false);
    }
}

// Splits at the first line feed only: "A\nB\nC" gives the title "A" and the body "B\nC". Without a
// line feed the title is emptied and the whole text becomes the body, so a title from an earlier
// call does not linger.
void MyTitleMessageBox::setText(const QString& text)
{
    const int feed = text.indexOf(QLatin1Char('\n'));
    QString body;
    if (feed >= 0) {
        m_title->setText(text.left(feed));
        body = text.mid(feed + 1);
    } else {
        m_title->clear();
        body = text;
    }
    m_body->setText(addLinks(body));
    // The size is computed with wrapping off, from the body's unwrapped lines; wrapping is turned
    // on afterwards so that a long line breaks inside the card's fixed frame.
    m_body->setWordWrap(false);
    adjustSize();
    m_body->setWordWrap(true);
}

QString MyTitleMessageBox::addLinks(const QString& body) const
{
    QString result = body;
    for (auto it = m_links.constBegin(); it != m_links.constEnd(); ++it) {
        const QString& name = it.key();
        // indexOf finds an empty name at position 0, which would put an empty link at the start of
        // the body.
        if (name.isEmpty()) {
            continue;
        }
        const int at = result.indexOf(name);
        if (at < 0) {
            continue;
        }
        // The closing tag goes in first, so that position "at" is still right for the opening one.
        // For "见《文明公约》" the name is at 1 and 6 characters long: "</a>" is inserted at 7, then the
        // opening tag at 1.
        result.insert(at + name.size(), QStringLiteral("</a>"));
        result.insert(at, QStringLiteral("<a style='color:#0000FF;text-decoration:none;' href=\"%1\">").arg(name));
    }
    return result;
}

QString MyTitleMessageBox::linkUrl(const QString& name)
{
    if (name.isEmpty()) {
        return QString();
    }
    // Gives an empty string for a name that is not in the table.
    QString url = m_links.value(name);
    if (name == QString::fromUtf8(kConventionLink)) {
        const QString fresh
            = rH5WebConfigMgr::getInstance()->getAppURLByDefine(kConventionDefine, QStringLiteral("ImageResServer"));
        // A new address is stored as well as returned, so when a later lookup comes back empty the
        // last known one is still used.
        if (!fresh.isEmpty() && fresh != url) {
            m_links.insert(name, fresh);
            url = fresh;
        }
    }
    return url;
}

QString MyTitleMessageBox::titleText() const
{
    return m_title->text();
}

// Gives what the label holds, including the tags addLinks put in.
QString MyTitleMessageBox::bodyText() const
{
    return m_body->text();
}

int MyTitleMessageBox::showMessage(
    QWidget* parent, const QString& title, const QString& text, bool modal, const QString& okText)
{
    // The cast gives null when no modal window is active or when it is of another class, and the
    // box is then shown as usual.
    if (auto* active = qobject_cast<MyTitleMessageBox*>(QApplication::activeModalWidget())) {
        if (active->windowTitle() == title && active->titleText() + active->bodyText() == text) {
            return 0;
        }
    }
    // A modal box can live on the stack, since execForResult returns only after the box is
    // answered or closed.
    if (modal) {
        MyTitleMessageBox box(parent, title, text, okText, QString(), QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
        box.place(parent);
        return box.execForResult();
    }
    // A box that is not waited for must outlive this call, so it is on the heap and
    // WA_DeleteOnClose frees it when closed. The caller gets 0 at once, not the clicked button.
    auto* box = new MyTitleMessageBox(
        parent, title, text, okText, QString(), QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
    box->place(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Undoes the constructor's setModal(true). It has to happen before show(), as a change of
    // modality does not reach a window already visible.
    box->setModal(false);
    box->show();
    return 0;
}

int MyTitleMessageBox::execMessage(
    QWidget* parent, const QString& title, const QString& text, const QString& yesText, const QString& noText)
{
    // yesText goes to the accepting button and noText to the rejecting one. Unlike showMessage,
    // this does not look for a box already open.
    MyTitleMessageBox box(
        parent, title, text, yesText, noText, QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::NoButton);
    box.place(parent);
    return box.execForResult();
}
