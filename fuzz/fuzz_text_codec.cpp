// Feeds arbitrary text to the decoder of percent-escaped server texts and to
// the template filler: the decoder must give back the text itself or a
// shorter one, undo the encoder exactly, and never widen a text it leaves; a
// template filled with params that hold placeholders must come out the same
// however those params are spelled inside (they are never searched again).
#include "rutility/RTextTemplate.h"
#include "rutility/RUrlCodec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));

    const QString decoded = urlDecode(text);
    if (decoded != text && decoded.toUtf8().size() >= text.toUtf8().size()) {
        std::abort(); // every decoded escape is three characters for one byte
    }
    if (urlDecode(urlEncode(text)) != text) {
        std::abort();
    }

    // The first half is the template, the second the params split at "|".
    const QString form = text.left(text.size() / 2);
    const QStringList params = text.mid(text.size() / 2).split(QLatin1Char('|'));
    const QString filled = RTextTemplate::fillNumbered(form, params);
    QStringList marked;
    for (int i = 0; i < params.size(); ++i) {
        marked << QStringLiteral("\x01%1\x02").arg(i);
    }
    // The same template with markers in place of the params: putting the
    // params in for the markers gives the filled text.
    QString viaMarkers = RTextTemplate::fillNumbered(form, marked);
    QMap<QString, QString> back;
    for (int i = 0; i < params.size(); ++i) {
        back.insert(marked.at(i), params.at(i));
    }
    if (!form.contains(QLatin1Char('\x01')) && RTextTemplate::fill(viaMarkers, back) != filled) {
        std::abort();
    }
    return 0;
}
