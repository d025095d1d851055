// One notice of the message centre (system, noble, subscription and
// live-assistant messages): the kind's logo and name, the age of the notice,
// and its body from the message template table with the notice's parameters
// filled in and at most one link, whose click runs the template's action.
#pragma once

#include "records/MessageInfo.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QTextBrowser;
struct RMessageInfo;

class RMessageItem : public QWidget
{
    Q_OBJECT
public:
    explicit RMessageItem(QWidget* parent = nullptr);
    ~RMessageItem() override;

    // Fills the entry from a row of the tab type (16 to 19).
    void setData(const MessageInfo& row, int tabType);

    // The age of a notice created at createTimeMs, seen at now: "刚刚" under a
    // minute (a time in the future too), minutes, hours, days under six days,
    // then the local date "yyyy-MM-dd". The friend-request headings use it too.
    static QString ageText(qint64 createTimeMs, const QDateTime& now);
    // "Now" for the age texts; tests set their own clock (null: the system's).
    static void setClock(std::function<QDateTime()> now);
    static QDateTime now();

    // The template's text with the product mark and the parameters filled in,
    // as rich text: the parameters (percent-decoded when they hold a "%") are
    // other users' texts and always show literally; the template keeps its own
    // markup (a plain template is shown as plain text).
    static QString fillTemplate(const QString& templateText, const QStringList& params);

    // Opens the customer-service chat, reporting where the user came from.
    // The window lives on a higher floor, which registers this at start;
    // without it a link of that kind logs one line and opens nothing.
    static void setServiceChatOpener(std::function<void()> opener);

    int linkKind() const { return m_linkKind; }
    QString linkText() const { return m_linkText; }
    QTextBrowser* textBrowser() const { return m_textBrowser; }

public slots:
    // Runs the template's action when url is the link (an empty url when the
    // whole entry is the link).
    void sltOpenURL(const QUrl& url);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void fitHeight();
    void openShowRoom() const;
    bool hasHandCursor() const;

    QFrame* m_frame = nullptr;
    QWidget* m_widgetTop = nullptr;
    QLabel* m_labelLogo = nullptr;
    QLabel* m_labelText = nullptr;
    QLabel* m_labelTime = nullptr;
    QTextBrowser* m_textBrowser = nullptr;

    int m_tabType = 0;
    int m_linkKind = 0;
    QString m_linkText;
    QString m_thirdpartyId;
    QString m_msgId;
    bool m_cursorOverridden = false;
};
