#pragma once

// An HTTPS server on 127.0.0.1 for the live update tests, with certificates of a certificate
// authority made for the test (openssl), so nothing leaves the machine.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QString>
#include <QTemporaryDir>

// A certificate authority and a server certificate for 127.0.0.1 signed by it.
class TestPki
{
public:
    // Makes the keys and certificates; ok() tells whether openssl made them.
    TestPki();
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    const QSslCertificate &ca() const { return m_ca; }
    const QSslCertificate &serverCertificate() const { return m_serverCert; }
    const QSslKey &serverKey() const { return m_serverKey; }

private:
    bool run(const QStringList &arguments);

    QTemporaryDir m_dir;
    bool m_ok = false;
    QString m_error;
    QSslCertificate m_ca;
    QSslCertificate m_serverCert;
    QSslKey m_serverKey;
};

// What the server answers for one path.
struct TestReply
{
    // Whole: the body; Stall: nothing at all; Short: half the body, then the end; Drip: the
    // body one byte every dripMs; Endless: bytes until the client leaves, with declaredLength
    // as the stated length (none when negative).
    enum class Kind { Whole, Stall, Short, Drip, Endless };
    TestReply(int s = 200, QByteArray b = QByteArray(), Kind k = Kind::Whole, QByteArray l = QByteArray())
        : status(s), body(std::move(b)), kind(k), location(std::move(l))
    {
    }
    int status = 200;
    QByteArray body;
    Kind kind = Kind::Whole;
    QByteArray location; // a redirect's target
    QByteArray reason;   // the status line's reason phrase; "" for the usual one
    int dripMs = 100;
    qint64 declaredLength = -1;
};

class TestHttpsServer : public QObject
{
    Q_OBJECT
public:
    explicit TestHttpsServer(const TestPki &pki);
    bool listening() const { return m_server.isListening(); }
    // https://127.0.0.1:<port>
    QString address() const;
    void setReply(const QString &path, const TestReply &reply) { m_replies[path] = reply; }
    // The paths asked for, in order.
    const QStringList &requests() const { return m_requests; }
    // The body bytes sent so far, over all answers.
    qint64 bodyBytesSent() const { return m_bodyBytesSent; }

private:
    void serve(QSslSocket *socket);
    void drip(QSslSocket *socket, const QByteArray &body, int intervalMs);
    void pour(QSslSocket *socket);

    QSslServer m_server;
    QMap<QString, TestReply> m_replies;
    QStringList m_requests;
    QList<QSslSocket *> m_stalled;
    qint64 m_bodyBytesSent = 0;
};
