#include "TestServer.h"

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

#include <memory>

TestPki::TestPki()
{
    const QString d = m_dir.path() + QLatin1Char('/');
    m_ok = run({ "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
               "-nodes", "-keyout", d + "ca.key", "-out", d + "ca.crt", "-days", "2", "-subj",
               "/CN=Cyclomon Test CA", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
               "keyUsage=critical,keyCertSign,cRLSign" })
        && run({ "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
            "-keyout", d + "server.key", "-out", d + "server.csr", "-subj", "/CN=127.0.0.1" });
    if (m_ok) {
        QFile ext(d + "server.ext");
        ext.open(QIODevice::WriteOnly);
        ext.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                  "extendedKeyUsage=serverAuth\n");
        ext.close();
        m_ok = run({ "x509", "-req", "-in", d + "server.csr", "-CA", d + "ca.crt", "-CAkey",
            d + "ca.key", "-CAcreateserial", "-out", d + "server.crt", "-days", "2", "-extfile",
            d + "server.ext" });
    }
    if (!m_ok)
        return;
    auto read = [&](const QString &name) {
        QFile f(d + name);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    m_ca = QSslCertificate(read("ca.crt"));
    m_serverCert = QSslCertificate(read("server.crt"));
    m_serverKey = QSslKey(read("server.key"), QSsl::Ec);
    m_ok = !m_ca.isNull() && !m_serverCert.isNull() && !m_serverKey.isNull();
    if (!m_ok)
        m_error = QStringLiteral("the certificates made by openssl could not be read");
}

bool TestPki::run(const QStringList &arguments)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), arguments);
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        m_error = QString::fromLocal8Bit(openssl.readAllStandardError());
        if (m_error.isEmpty())
            m_error = openssl.errorString();
        return false;
    }
    return true;
}

TestHttpsServer::TestHttpsServer(const TestPki &pki)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(pki.serverCertificate());
    tls.setPrivateKey(pki.serverKey());
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(tls);
    connect(&m_server, &QSslServer::pendingConnectionAvailable, this, [this] {
        while (m_server.hasPendingConnections())
            if (auto *socket = qobject_cast<QSslSocket *>(m_server.nextPendingConnection()))
                serve(socket);
    });
    m_server.listen(QHostAddress::LocalHost, 0);
}

QString TestHttpsServer::address() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_server.serverPort());
}

// Reads one request and answers it as the path's reply says.
void TestHttpsServer::serve(QSslSocket *socket)
{
    socket->setParent(this);
    auto *buffer = new QByteArray;
    connect(socket, &QObject::destroyed, this, [buffer] { delete buffer; });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer] {
        *buffer += socket->readAll();
        if (!buffer->contains("\r\n\r\n"))
            return;
        const QList<QByteArray> words = buffer->left(buffer->indexOf("\r\n")).split(' ');
        buffer->clear();
        const QString path = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
        m_requests << path;
        const TestReply reply = m_replies.value(path, TestReply { 404, "not found", TestReply::Kind::Whole });
        if (reply.kind == TestReply::Kind::Stall)
            return;
        QByteArray reason = reply.reason;
        if (reason.isEmpty())
            reason = reply.status == 200 ? "OK" : reply.status == 302 ? "Found" : "Error";
        const qint64 length = reply.kind == TestReply::Kind::Endless ? reply.declaredLength : reply.body.size();
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason
            + "\r\nContent-Type: application/octet-stream"
            + (reply.location.isEmpty() ? QByteArray() : "\r\nLocation: " + reply.location)
            + (length < 0 ? QByteArray() : "\r\nContent-Length: " + QByteArray::number(length))
            + "\r\nConnection: close\r\n\r\n";
        switch (reply.kind) {
        case TestReply::Kind::Drip:
            socket->write(head);
            drip(socket, reply.body, reply.dripMs);
            return;
        case TestReply::Kind::Endless:
            socket->write(head);
            pour(socket);
            return;
        default:
            break;
        }
        const QByteArray body
            = reply.kind == TestReply::Kind::Short ? reply.body.left(reply.body.size() / 2) : reply.body;
        m_bodyBytesSent += body.size();
        socket->write(head + body);
        socket->disconnectFromHost();
    });
}

// Sends the body one byte at a time, each after a pause shorter than any transfer time-out.
void TestHttpsServer::drip(QSslSocket *socket, const QByteArray &body, int intervalMs)
{
    auto *timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [this, socket, timer, body, sent] {
        if (*sent >= body.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid((*sent)++, 1));
        ++m_bodyBytesSent;
    });
    timer->start(intervalMs);
}

// Keeps the connection's send buffer filled for as long as the client reads.
void TestHttpsServer::pour(QSslSocket *socket)
{
    const QByteArray chunk(64 * 1024, 'x');
    const auto top = [this, socket, chunk] {
        while (socket->state() == QAbstractSocket::ConnectedState
            && socket->encryptedBytesToWrite() + socket->bytesToWrite() < 4 * chunk.size()) {
            socket->write(chunk);
            m_bodyBytesSent += chunk.size();
        }
    };
    connect(socket, &QSslSocket::encryptedBytesWritten, socket, top);
    top();
}
