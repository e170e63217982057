#pragma once

// A URL download over HTTPS into a file, the stand-in of the platform's download-to-file call.
//
// Certificates are always checked (a test adds its own certificate authority, never an
// exception); nothing is taken from or kept in a cache; a redirect may not lead to a less safe
// address; every transfer ends at its time-out. The file is written under a temporary name and
// takes its own name only once the whole body has arrived, so a failed transfer leaves nothing.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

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
    bool fetch(const QUrl &url, const QString &targetPath, QString &error);
    // Ends a running transfer; its fetch returns false.
    void abort();
    bool isRunning() const { return !m_reply.isNull(); }

private:
    QNetworkAccessManager *m_manager;
    QPointer<QNetworkReply> m_reply;
    QList<QSslCertificate> m_extraCas;
    int m_timeoutMs;
    bool m_aborted = false;
};

} // namespace platform
