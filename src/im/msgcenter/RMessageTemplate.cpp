/*
 * Turns a template and its arguments into display text; both public methods end in fill, and
 * differ in whether the template is made into markup first and the arguments are escaped.
 */
#include "im/msgcenter/RMessageTemplate.h"

#include "rutility/RTextTemplate.h"
#include "rutility/RUrlCodec.h"
#include "widgets/OutsideText.h"

#include <QTextDocument>

QString RMessageTemplate::plainText(const QString& templateText, const QStringList& params)
{
    return fill(templateText, params, false, QFont(), -1);
}

QString RMessageTemplate::richText(
    const QString& templateText, const QStringList& params, const QFont& font, int paramWidth)
{
    if (Qt::mightBeRichText(templateText)) {
        return fill(templateText, params, true, font, paramWidth);
    }
    QString html = templateText.toHtmlEscaped();
    // Comes after the escaping, which would otherwise turn the inserted tags into visible text.
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return fill(html, params, true, font, paramWidth);
}

QString RMessageTemplate::fill(
    QString text, const QStringList& params, bool escapeParams, const QFont& font, int paramWidth)
{
    // The first mark found wins: a template with both "#1#" and "#2#" keeps its "#2#" as text.
    if (text.contains(QLatin1String("#1#"))) {
        text.replace(QLatin1String("#1#"), QLatin1String("PZ"));
    } else if (text.contains(QLatin1String("#2#"))) {
        text.replace(QLatin1String("#2#"), QStringLiteral("琥晶"));
    } else if (text.contains(QLatin1String("#3#"))) {
        text.replace(QLatin1String("#3#"), QStringLiteral("蓁屿"));
    }
    QStringList shown;
    shown.reserve(params.size());
    for (const QString& param : params) {
        QString decoded = urlDecode(param);
        // Cut before escaping, so that the width is measured on the characters shown and no entity
        // such as "&lt;" is cut in half.
        if (paramWidth >= 0) {
            decoded = outsidetext::elided(decoded, font, paramWidth);
        }
        shown.append(escapeParams ? outsidetext::escaped(decoded) : decoded);
    }
    return RTextTemplate::fillNumbered(text, shown);
}
