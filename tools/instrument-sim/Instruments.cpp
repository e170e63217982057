#include "Instruments.h"

#include <QMap>

#include <cmath>

namespace sim {

namespace {

// Event detector: one command byte (0xF9 poll, 0xC0 actuation poll) is answered with one bit
// per channel, channel 8j+k+1 in bit k of byte j, 0 meaning the channel is in event.
class Detector : public Instrument
{
public:
    using Instrument::Instrument;

    void received(const QByteArray &bytes, double now) override
    {
        for (char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            if (b != 0xF9 && b != 0xC0) {
                m_log.note(
                    m_spec.port, QStringLiteral("ignored byte %1").arg(b, 2, 16, QLatin1Char('0')));
                continue;
            }
            ++m_polls;
            QByteArray reply(m_spec.channels / 8, '\xFF');
            const auto rules = rulesFor(QStringLiteral("poll"), m_polls);
            for (const Rule *r : rules)
                if (r->action == QLatin1String("open"))
                    openChannels(reply, r->args);
            double earliest = now;
            if (shape(reply, earliest, rules, '\x00'))
                m_port.send(reply, earliest);
            m_log.note(m_spec.port,
                QStringLiteral("poll %1 (%2)")
                    .arg(m_polls)
                    .arg(b == 0xF9 ? QStringLiteral("F9") : QStringLiteral("C0")));
        }
    }

private:
    void openChannels(QByteArray &reply, const QStringList &items)
    {
        for (const QString &item : items)
            for (const QString &part : item.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QStringList range = part.split(QLatin1Char('-'));
                const int from = range[0].toInt();
                const int to = range.size() > 1 ? range[1].toInt() : from;
                for (int ch = from; ch <= to; ++ch)
                    if (ch >= 1 && ch <= m_spec.channels)
                        reply[(ch - 1) / 8]
                            = static_cast<char>(reply[(ch - 1) / 8] & ~(1 << ((ch - 1) % 8)));
            }
    }

    int64_t m_polls = 0;
};

// Temperature/actuator module with its digital-input counter: "$1" + command + data + CR, each
// answered by one leading character, "*" and the data, then CR.
class Module : public Instrument
{
public:
    Module(const InstrumentSpec &spec, ByteLog &log, double start)
        : Instrument(spec, log, start)
        , m_counterBase(start)
    {
    }

    void received(const QByteArray &bytes, double now) override
    {
        for (char c : bytes) {
            if (c != '\r') {
                m_line.append(c);
                continue;
            }
            handle(m_line, now);
            m_line.clear();
        }
    }

private:
    double temperatureAt(double now) const
    {
        const auto &p = m_spec.profile;
        if (p.isEmpty())
            return m_spec.temperature;
        double t = now - m_start;
        if (m_spec.profileRepeats && p.last().first > 0)
            t = std::fmod(t, p.last().first);
        if (t <= p.first().first)
            return p.first().second;
        for (qsizetype i = 1; i < p.size(); ++i)
            if (t <= p[i].first) {
                const double f = (t - p[i - 1].first) / (p[i].first - p[i - 1].first);
                return p[i - 1].second + f * (p[i].second - p[i - 1].second);
            }
        return p.last().second;
    }

    void handle(const QByteArray &line, double now)
    {
        const qsizetype at = line.indexOf("$1");
        if (at < 0 || line.size() < at + 4) {
            m_log.note(m_spec.port, QStringLiteral("not a command"));
            return;
        }
        const QString command = QString::fromLatin1(line.mid(at + 2, 2));
        const QByteArray data = line.mid(at + 4);
        const int64_t k = ++m_counts[command];
        const auto rules = rulesFor(command, k);

        QByteArray reply = ">*";
        if (command == QLatin1String("RD")) {
            double t = temperatureAt(now);
            for (const Rule *r : rules)
                if (r->action == QLatin1String("temp"))
                    t = r->args[0].toDouble();
            reply += QString::asprintf("%+09.2f", t).toLatin1();
        } else if (command == QLatin1String("RE")) {
            // The count's field is 7 characters wide: a count past 9999999 no longer fits in
            // digits and is sent with an exponent, which the program reads as too large.
            const long long counted
                = static_cast<long long>(std::floor(m_spec.counterRate * (now - m_counterBase)));
            QByteArray count = (counted > 9999999
                    ? QString::asprintf("%.1E", static_cast<double>(counted))
                    : QString::asprintf("%07lld", counted))
                                   .toLatin1();
            for (const Rule *r : rules)
                if (r->action == QLatin1String("count"))
                    count = r->args[0].toLatin1();
            reply += count;
        } else if (command == QLatin1String("CE")) {
            m_counterBase = now;
        } else if (command == QLatin1String("DO")) {
            m_log.note(m_spec.port, QStringLiteral("output ") + QString::fromLatin1(data));
            // The new output state in the module's 8-character data field: the program takes a
            // switch as done once 10 characters are in.
            reply += data.rightJustified(8, '0');
        } else if (command == QLatin1String("RS")) {
            reply += m_setupCode;
        } else if (command == QLatin1String("SU") && data.size() == 8) {
            m_setupCode = data;
            m_log.note(m_spec.port, QStringLiteral("setup ") + QString::fromLatin1(data));
        } else if (command != QLatin1String("WE")) {
            reply = ">?";
        }
        reply += '\r';
        double earliest = now;
        m_log.note(m_spec.port, QStringLiteral("%1 %2").arg(command).arg(k));
        if (shape(reply, earliest, rules, ' '))
            m_port.send(reply, earliest);
    }

    QByteArray m_line;
    QMap<QString, int64_t> m_counts;
    double m_counterBase;
    // The 8-character setup code that "$1RS" reports and "$1SU" replaces: as the program sets it.
    QByteArray m_setupCode = "31020182";
};

// Lansmont drop tester: three-byte commands, 0xD9 0x00 0xD9 raises the table (answered twice:
// moving, then armed at drop height), 0xDF 0x00 0xDF drops it (answered once).
class DropTester : public Instrument
{
public:
    using Instrument::Instrument;

    void received(const QByteArray &bytes, double now) override
    {
        m_pending += bytes;
        while (m_pending.size() >= 3) {
            const QByteArray cmd = m_pending.left(3);
            const bool raise = cmd == QByteArray("\xD9\x00\xD9", 3);
            const bool drop = cmd == QByteArray("\xDF\x00\xDF", 3);
            if (!raise && !drop) {
                m_pending.remove(0, 1); // not in step with the commands: drop a byte
                continue;
            }
            m_pending.remove(0, 3);
            const QString name = raise ? QStringLiteral("raise") : QStringLiteral("drop");
            const int64_t k = raise ? ++m_raises : ++m_drops;
            const auto rules = rulesFor(name, k);
            int replies = raise ? 2 : 1;
            for (const Rule *r : rules)
                if (r->action == QLatin1String("replies"))
                    replies = r->args[0].toInt();
            m_log.note(m_spec.port, QStringLiteral("%1 %2").arg(name).arg(k));
            double earliest = now + m_spec.respondSeconds;
            for (int i = 0; i < replies; ++i) {
                QByteArray reply = cmd;
                double at = earliest;
                if (!shape(reply, at, rules, '\x00'))
                    break;
                m_port.send(reply, at);
                earliest = at + m_spec.travelSeconds;
            }
        }
    }

private:
    QByteArray m_pending;
    int64_t m_raises = 0;
    int64_t m_drops = 0;
};

} // namespace

std::unique_ptr<Instrument> Instrument::make(const InstrumentSpec &spec, ByteLog &log, double start)
{
    switch (spec.kind) {
    case Kind::Detector:
        return std::make_unique<Detector>(spec, log, start);
    case Kind::Module:
        return std::make_unique<Module>(spec, log, start);
    case Kind::DropTester:
        return std::make_unique<DropTester>(spec, log, start);
    }
    return nullptr;
}

QList<const Rule *> Instrument::rulesFor(const QString &command, int64_t occurrence) const
{
    QList<const Rule *> out;
    for (const Rule &r : m_spec.rules)
        if ((r.command == command || r.command == QLatin1String("*"))
            && r.when.contains(occurrence))
            out.append(&r);
    return out;
}

bool Instrument::shape(
    QByteArray &reply, double &earliest, const QList<const Rule *> &rules, char surplusByte)
{
    for (const Rule *r : rules) {
        const QString &a = r->action;
        if (a == QLatin1String("silent")) {
            m_log.note(m_spec.port, QStringLiteral("silent"));
            return false;
        }
        if (a == QLatin1String("reply"))
            reply = r->bytes;
        else if (a == QLatin1String("delay"))
            earliest += r->args[0].toDouble();
        else if (a == QLatin1String("short"))
            reply.truncate(r->args[0].toInt());
        else if (a == QLatin1String("surplus"))
            reply.append(QByteArray(r->args[0].toInt(), surplusByte));
        else if (a == QLatin1String("garbage")) {
            reply.clear();
            for (int i = 0; i < r->args[0].toInt(); ++i) {
                m_noise = m_noise * 1103515245u + 12345u;
                reply.append(static_cast<char>((m_noise >> 16) & 0xFF));
            }
        }
    }
    return true;
}

} // namespace sim
