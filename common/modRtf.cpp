#include "modRtf.h"

#include <QStringDecoder>

#include <vector>

namespace modRtf {

namespace {

// Groups whose contents are no part of the text, by their first control word.
bool isSkippedDestination(const QString &word)
{
    static const char *const kSkipped[] = { "fonttbl", "colortbl", "stylesheet", "info", "pict",
        "header", "footer", "headerl", "headerr", "footerl", "footerr", "listtable",
        "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping",
        "latentstyles", "datastore", "object", "filetbl", "revtbl" };
    for (const char *name : kSkipped)
        if (word == QLatin1String(name))
            return true;
    return false;
}

QChar windows1252(int byte)
{
    const char raw = static_cast<char>(byte);
    QStringDecoder decoder("windows-1252");
    const QString decoded = decoder.isValid() ? decoder(QByteArray(1, raw)) : QString();
    return decoded.isEmpty() ? QChar(byte) : decoded.at(0);
}

} // namespace

// Converts the document's text runs, group by group.
QString RtfToText(const QString &rtf)
{
    if (!rtf.trimmed().startsWith(QLatin1String("{\\rtf")))
        return rtf;

    struct Group
    {
        bool skip = false;
        int unicodeSkip = 1;
    };
    std::vector<Group> groups { Group {} };
    QString out;
    int pendingSkip = 0; // fallback characters of a "\u" still to drop
    bool groupStart = false;
    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = rtf.at(i);
        Group &group = groups.back();
        if (c == QLatin1Char('{')) {
            groups.push_back(group);
            groupStart = true;
            continue;
        }
        if (c == QLatin1Char('}')) {
            if (groups.size() > 1)
                groups.pop_back();
            groupStart = false;
            pendingSkip = 0;
            continue;
        }
        const bool firstInGroup = groupStart;
        groupStart = false;
        if (c == QLatin1Char('\\') && i + 1 == n)
            break; // a control that the document's end cut off
        if (c == QLatin1Char('\\')) {
            const QChar next = rtf.at(i + 1);
            if (next.isLetter() && next.unicode() < 128) {
                qsizetype j = i + 1;
                while (j < n && rtf.at(j).isLetter() && rtf.at(j).unicode() < 128)
                    ++j;
                const QString word = rtf.mid(i + 1, j - i - 1);
                bool hasParam = false;
                int param = 0;
                qsizetype k = j;
                if (k < n && (rtf.at(k) == QLatin1Char('-') || rtf.at(k).isDigit())) {
                    qsizetype m = k + 1;
                    while (m < n && rtf.at(m).isDigit())
                        ++m;
                    param = rtf.mid(k, m - k).toInt();
                    hasParam = true;
                    k = m;
                }
                if (k < n && rtf.at(k) == QLatin1Char(' '))
                    ++k; // the delimiting blank belongs to the control word
                i = k - 1;
                if (firstInGroup && isSkippedDestination(word)) {
                    group.skip = true;
                    continue;
                }
                if (group.skip)
                    continue;
                if (word == QLatin1String("par") || word == QLatin1String("line"))
                    out += QStringLiteral("\r\n");
                else if (word == QLatin1String("tab"))
                    out += QLatin1Char('\t');
                else if (word == QLatin1String("uc") && hasParam)
                    group.unicodeSkip = param;
                else if (word == QLatin1String("u") && hasParam) {
                    out += QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param));
                    pendingSkip = group.unicodeSkip;
                } else if (word == QLatin1String("emdash"))
                    out += QChar(0x2014);
                else if (word == QLatin1String("endash"))
                    out += QChar(0x2013);
                else if (word == QLatin1String("bullet"))
                    out += QChar(0x2022);
                else if (word == QLatin1String("lquote"))
                    out += QChar(0x2018);
                else if (word == QLatin1String("rquote"))
                    out += QChar(0x2019);
                else if (word == QLatin1String("ldblquote"))
                    out += QChar(0x201C);
                else if (word == QLatin1String("rdblquote"))
                    out += QChar(0x201D);
                continue;
            }
            ++i;
            if (next == QLatin1Char('*')) {
                group.skip = true; // an optional destination this reader does not know
                continue;
            }
            if (group.skip)
                continue;
            if (next == QLatin1Char('\'')) {
                if (i + 2 < n) {
                    bool ok = false;
                    const int byte = rtf.mid(i + 1, 2).toInt(&ok, 16);
                    i += 2;
                    if (pendingSkip > 0) {
                        --pendingSkip;
                        continue;
                    }
                    if (ok)
                        out += windows1252(byte);
                }
                continue;
            }
            if (next == QLatin1Char('\\') || next == QLatin1Char('{') || next == QLatin1Char('}'))
                out += next;
            else if (next == QLatin1Char('~'))
                out += QChar(0x00A0);
            else if (next == QLatin1Char('\r') || next == QLatin1Char('\n'))
                out += QStringLiteral("\r\n");
            continue;
        }
        if (group.skip)
            continue;
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            continue; // line breaks of the file are no part of the text
        if (pendingSkip > 0) {
            --pendingSkip;
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace modRtf
