#pragma once

#include <QString>

// Names and paths of the disk cache under "res/". Ids and names that come from
// the server become file names only when they are plain (letters, digits, "_"
// and "-"); anything else is replaced by its digest, so that no server text
// can choose a folder.
class RCachePath
{
public:
    // MD5 of the text's UTF-8 bytes, 32 upper-case hexadecimal digits.
    static QString digest(const QString& text);
    static bool isPlainName(const QString& name);
    // The name itself when it is plain or empty, else its digest.
    static QString plainName(const QString& name);
    // True when path, made absolute and cleaned, lies inside root.
    static bool isUnder(const QString& root, const QString& path);
    // A readable copy: an existing file that the image reader, judging by the
    // content, can read.
    static bool isReadableImage(const QString& path);
};
