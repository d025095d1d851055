// The titled message box of the live room: a bold title line above the
// message, and named links inside the message (the civility convention page).
#pragma once

#include "widgets/MessageBoxBase.h"

#include <QMap>

class QHBoxLayout;
class QLabel;
class QPushButton;

class MyTitleMessageBox : public MessageBoxBase
{
    Q_OBJECT
public:
    MyTitleMessageBox(QWidget* parent, const QString& title, const QString& text, const QString& acceptText,
        const QString& rejectText, QDialogButtonBox::StandardButtons buttons,
        QDialogButtonBox::StandardButton defaultButton);
    ~MyTitleMessageBox() override;

    // Like MyMessageBox::showMessage, without its blank-text, safe-mode and
    // protocol-error rules.
    static int showMessage(
        QWidget* parent, const QString& title, const QString& text, bool modal, const QString& okText);
    static int execMessage(
        QWidget* parent, const QString& title, const QString& text, const QString& yesText, const QString& noText);

    // Title from the text before its first line feed, body from the rest.
    void setText(const QString& text);
    // The body with every named link made a link at its first occurrence.
    QString addLinks(const QString& body) const;
    // The page of a named link; the civility convention page is asked of the
    // web-page table each time.
    QString linkUrl(const QString& name);

    QString titleText() const;
    QString bodyText() const;

private slots:
    // Opens the page of a named link in the client's browser window.
    void sltLinkActivated(const QString& link);

private:
    void setupUi();
    void initLinks();

    QLabel* m_title = nullptr;
    QLabel* m_body = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    QMap<QString, QString> m_links;
};
