#pragma once

// A URL download over HTTPS into a file, the stand-in of the platform's download-to-file call.
//
// Certificates are always checked (a test adds its own certificate authority, never an
// exception); nothing is taken from or kept in a cache; a redirect may not lead to a less safe
// address; every transfer ends at its time-out. The file is written under a temporary name and
// takes its own name only once the whole body has arrived, so a failed transfer leaves nothing.
// A transfer may also be given a size and a whole time: a server that drips its bytes or sends
// without end is cut off there, before the disk holds more than the size.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

// What one transfer may take (0: no limit): the bytes of its body, counted as they arrive, and
// its whole time from the request to the last byte (milliseconds).
struct TransferLimits
{
    qint64 maxBytes = 0;
    int deadlineMs = 0;
};

class Download : public QObject
{
    Q_OBJECT
public:
    explicit Download(QObject *parent = nullptr);
    ~Download() override;

    // A transfer that moves no byte for this long is ended (milliseconds).
    void setTransferTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    int transferTimeout() const { return m_timeoutMs; }
    // Authorities trusted beside the system's own.
    void setCaCertificates(const QList<QSslCertificate> &certificates) { m_extraCas = certificates; }

    // What new instances start with; tests set a short time-out and their own authority.
    static void setDefaultTransferTimeout(int milliseconds);
    static void setDefaultCaCertificates(const QList<QSslCertificate> &certificates);

    // Fetches the address into the file, processing events until the transfer has ended. True
    // when the whole body is in the file; false with the reason otherwise (the file is then
    // left as it was).
    bool fetch(const QUrl &url, const QString &targetPath, QString &error,
        const TransferLimits &limits = {});
    // Ends a running transfer; its fetch returns false.
    void abort();
    bool isRunning() const { return !m_reply.isNull(); }
    // True when the last fetch was refused because the body was larger than its limit.
    bool wasTooLarge() const { return m_tooLarge; }

private:
    QNetworkAccessManager *m_manager;
    QPointer<QNetworkReply> m_reply;
    QList<QSslCertificate> m_extraCas;
    int m_timeoutMs;
    bool m_aborted = false;
    bool m_tooLarge = false;
};

} // namespace platform
