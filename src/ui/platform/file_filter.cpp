/*
 * Translates a filter text by splitting it at '|', taking the parts in pairs and widening each
 * pattern to match both letter cases.
 */
#include "ui/platform/file_filter.h"

#include <QStringList>

namespace vantor::ui {

namespace {

// "*.npk" → "*.[Nn][Pp][Kk]": ASCII letters match either case.
QString eitherCase(const QString& pattern) {
    QString out;
    for (const QChar c : pattern) {
        const char16_t u = c.unicode();
        // Other characters, such as '*', '.' and Chinese letters, pass through unchanged.
        const bool asciiLetter = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
        if (asciiLetter) {
            out += u'[';
            out += c.toUpper();
            out += c.toLower();
            out += u']';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

QString qtFilterFromText(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // "NPK文件(*.NPK)|*.NPK||" splits into four parts, the last two empty: the first pass takes the
    // pair, the second meets an empty description and stops. An odd last part is never read.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        if (description.isEmpty()) break;  // the ending "||"
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts))
            patterns += eitherCase(p.trimmed());
        if (patterns.isEmpty()) continue;
        filters += description + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace vantor::ui
