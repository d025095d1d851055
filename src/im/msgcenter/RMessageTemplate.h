// Fills a message template of the message table with its arguments.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class RMessageTemplate
{
public:
    // The product placeholder of one kind only ("#1#", else "#2#", else "#3#"),
    // then each argument in its numbered braces ("{1}" for the first), all in
    // one pass, so an argument holding "{2}" is shown as it is; an argument
    // holding "%" is URL-decoded first.

    // For a label that shows plain text: template and arguments as they are.
    static QString plainText(const QString& templateText, const QStringList& params);
    // For a label that shows markup: a plain template becomes markup (escaped,
    // line breaks kept) and the arguments, other users' names and texts, are
    // always escaped and isolated from the sentence around them; with a
    // paramWidth of 0 or more each argument is first cut to that many pixels
    // of font.
    static QString richText(
        const QString& templateText, const QStringList& params, const QFont& font = QFont(), int paramWidth = -1);

private:
    static QString fill(QString text, const QStringList& params, bool escapeParams, const QFont& font, int paramWidth);
};
