#pragma once

#include "Port.h"
#include "Script.h"

#include <memory>

namespace sim {

// One simulated instrument on its port: reads what the program sends and queues the replies.
class Instrument
{
public:
    Instrument(const InstrumentSpec &spec, ByteLog &log, double startTime)
        : m_spec(spec)
        , m_port(spec.port, log)
        , m_log(log)
        , m_start(startTime)
    {
    }
    virtual ~Instrument() = default;
    Port &port() { return m_port; }
    const InstrumentSpec &spec() const { return m_spec; }
    // Handles bytes from the program that arrived at `now`.
    virtual void received(const QByteArray &bytes, double now) = 0;

    static std::unique_ptr<Instrument> make(
        const InstrumentSpec &spec, ByteLog &log, double startTime);

protected:
    // The rules for this occurrence of a command, in script order.
    QList<const Rule *> rulesFor(const QString &command, int64_t occurrence) const;
    // Applies the generic rules (delay, short, surplus, garbage, silent, reply) to a reply and
    // queues it; false when the reply is suppressed.
    bool shape(
        QByteArray &reply, double &earliest, const QList<const Rule *> &rules, char surplusByte);

    InstrumentSpec m_spec;
    Port m_port;
    ByteLog &m_log;
    double m_start;
    uint32_t m_noise = 12345;
};

} // namespace sim
