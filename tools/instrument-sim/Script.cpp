#include "Script.h"

#include <QFile>
#include <QRegularExpression>

namespace sim {

namespace {

// Splits a line into words; a double-quoted text is one word, quotes kept.
QStringList words(const QString &line)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    bool escaped = false;
    for (QChar c : line) {
        if (quoted) {
            cur += c;
            if (escaped)
                escaped = false;
            else if (c == QLatin1Char('\\'))
                escaped = true;
            else if (c == QLatin1Char('"'))
                quoted = false;
            continue;
        }
        if (c == QLatin1Char('#'))
            break;
        if (c.isSpace()) {
            if (!cur.isEmpty())
                out.append(cur);
            cur.clear();
            continue;
        }
        if (c == QLatin1Char('"'))
            quoted = true;
        cur += c;
    }
    if (!cur.isEmpty())
        out.append(cur);
    return out;
}

bool comPort(const QString &word, int16_t &port)
{
    static const QRegularExpression re(
        QStringLiteral("^COM([0-9]{1,2})$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(word);
    if (!m.hasMatch())
        return false;
    port = static_cast<int16_t>(m.captured(1).toInt());
    return port >= 1 && port <= 16;
}

bool number(const QString &word, double &value)
{
    bool ok = false;
    value = word.toDouble(&ok);
    return ok;
}

const QStringList kCommands = { QStringLiteral("poll"), QStringLiteral("RD"), QStringLiteral("WE"),
    QStringLiteral("CE"), QStringLiteral("RE"), QStringLiteral("DO"), QStringLiteral("RS"),
    QStringLiteral("SU"), QStringLiteral("raise"),
    QStringLiteral("drop"), QStringLiteral("*") };
const QStringList kActions = { QStringLiteral("open"), QStringLiteral("delay"),
    QStringLiteral("short"), QStringLiteral("surplus"), QStringLiteral("garbage"),
    QStringLiteral("silent"), QStringLiteral("reply"), QStringLiteral("temp"),
    QStringLiteral("count"), QStringLiteral("replies") };

} // namespace

bool Occurrences::parse(const QString &text, Occurrences &out)
{
    if (text == QLatin1String("*")) {
        out = Occurrences {};
        return true;
    }
    static const QRegularExpression re(QStringLiteral("^([0-9]+)(-([0-9]*))?$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    out.first = m.captured(1).toLongLong();
    if (!m.hasCaptured(2) || m.captured(2).isEmpty())
        out.last = out.first;
    else if (m.captured(3).isEmpty())
        out.last = INT64_MAX;
    else
        out.last = m.captured(3).toLongLong();
    return out.first >= 1 && out.last >= out.first;
}

QByteArray unescape(const QString &text)
{
    QString t = text;
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        t = t.mid(1, t.size() - 2);
    QByteArray out;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c != QLatin1Char('\\') || i + 1 >= t.size()) {
            out.append(static_cast<char>(c.unicode() & 0xFF));
            continue;
        }
        const QChar e = t[++i];
        if (e == QLatin1Char('r'))
            out.append('\r');
        else if (e == QLatin1Char('n'))
            out.append('\n');
        else if (e == QLatin1Char('t'))
            out.append('\t');
        else if (e == QLatin1Char('0'))
            out.append('\0');
        else if (e == QLatin1Char('x') && i + 2 < t.size() + 0) {
            out.append(static_cast<char>(t.mid(i + 1, 2).toInt(nullptr, 16)));
            i += 2;
        } else
            out.append(static_cast<char>(e.unicode() & 0xFF));
    }
    return out;
}

bool Script::load(const QString &path, Script &script, QString &error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read the script %1").arg(path);
        return false;
    }
    return parse(QString::fromUtf8(f.readAll()), script, error);
}

bool Script::parse(const QString &text, Script &script, QString &error)
{
    script = Script {};
    const QStringList lines = text.split(QLatin1Char('\n'));
    auto find = [&](int16_t port) -> InstrumentSpec * {
        for (auto &i : script.instruments)
            if (i.port == port)
                return &i;
        return nullptr;
    };
    for (int n = 0; n < lines.size(); ++n) {
        const QStringList w = words(lines[n]);
        if (w.isEmpty())
            continue;
        auto fail = [&](const QString &why) {
            error = QStringLiteral("line %1: %2").arg(n + 1).arg(why);
            return false;
        };
        const QString head = w[0].toLower();
        if (head == QLatin1String("detector") || head == QLatin1String("module")
            || head == QLatin1String("droptester")) {
            InstrumentSpec spec;
            if (w.size() < 2 || !comPort(w[1], spec.port))
                return fail(QStringLiteral("expected a COM number after %1").arg(w[0]));
            if (find(spec.port))
                return fail(QStringLiteral("%1 is already in use").arg(w[1]));
            spec.kind = head == QLatin1String("detector") ? Kind::Detector
                : head == QLatin1String("module")         ? Kind::Module
                                                          : Kind::DropTester;
            if (spec.kind == Kind::Detector) {
                if (w.size() >= 4 && w[2] == QLatin1String("channels"))
                    spec.channels = w[3].toInt();
                if (spec.channels < 32 || spec.channels > 1024 || spec.channels % 32 != 0)
                    return fail(
                        QStringLiteral("a detector has 32 to 1024 channels, in steps of 32"));
            }
            script.instruments.append(spec);
            continue;
        }
        int16_t port = 0;
        if (!comPort(w[0], port))
            return fail(QStringLiteral("expected an instrument or a COM number"));
        InstrumentSpec *spec = find(port);
        if (!spec)
            return fail(QStringLiteral("no instrument on %1").arg(w[0]));
        if (w.size() < 2)
            return fail(QStringLiteral("incomplete line"));
        const QString what = w[1];
        double v = 0;
        if (what == QLatin1String("temp") && w.size() == 3 && number(w[2], v)) {
            spec->temperature = v;
            continue;
        }
        if (what == QLatin1String("profile")) {
            spec->profile.clear();
            for (int i = 2; i < w.size(); ++i) {
                if (w[i] == QLatin1String("repeat")) {
                    spec->profileRepeats = true;
                    continue;
                }
                const QStringList pair = w[i].split(QLatin1Char(':'));
                double t = 0, d = 0;
                if (pair.size() != 2 || !number(pair[0], t) || !number(pair[1], d))
                    return fail(QStringLiteral("a profile point is seconds:degrees"));
                if (!spec->profile.isEmpty() && t <= spec->profile.last().first)
                    return fail(QStringLiteral("profile times must rise"));
                spec->profile.append({ t, d });
            }
            if (spec->profile.isEmpty())
                return fail(QStringLiteral("an empty profile"));
            continue;
        }
        if (what == QLatin1String("counter") && w.size() == 4 && w[2] == QLatin1String("rate")
            && number(w[3], v)) {
            spec->counterRate = v;
            continue;
        }
        if ((what == QLatin1String("respond") || what == QLatin1String("travel")) && w.size() == 3
            && number(w[2], v)) {
            (what == QLatin1String("respond") ? spec->respondSeconds : spec->travelSeconds) = v;
            continue;
        }
        if (!kCommands.contains(what))
            return fail(QStringLiteral("unknown setting or command '%1'").arg(what));
        Rule rule;
        rule.command = what;
        if (w.size() < 4 || !Occurrences::parse(w[2], rule.when))
            return fail(QStringLiteral("expected occurrences (k, k-m, k- or *) and an action"));
        rule.action = w[3];
        if (!kActions.contains(rule.action))
            return fail(QStringLiteral("unknown action '%1'").arg(rule.action));
        rule.args = w.mid(4);
        if (rule.action == QLatin1String("reply")) {
            if (rule.args.size() != 1)
                return fail(QStringLiteral("reply takes one quoted text"));
            rule.bytes = unescape(rule.args[0]);
        }
        const bool needsNumber = rule.action == QLatin1String("delay")
            || rule.action == QLatin1String("short") || rule.action == QLatin1String("surplus")
            || rule.action == QLatin1String("garbage") || rule.action == QLatin1String("temp")
            || rule.action == QLatin1String("replies");
        if (needsNumber && (rule.args.size() != 1 || !number(rule.args[0], v)))
            return fail(QStringLiteral("%1 takes one number").arg(rule.action));
        if (rule.action == QLatin1String("count") && rule.args.size() != 1)
            return fail(QStringLiteral("count takes the counter's text, as the module sends it"));
        spec->rules.append(rule);
    }
    return true;
}

} // namespace sim
