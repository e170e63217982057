#include "download/Download.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QTimer>

namespace platform {

namespace {
constexpr qint64 kReadAheadBytes = 256 * 1024;
int g_defaultTimeoutMs = 30000;
QList<QSslCertificate> g_defaultCas;
} // namespace

void Download::setDefaultTransferTimeout(int milliseconds) { g_defaultTimeoutMs = milliseconds; }

void Download::setDefaultCaCertificates(const QList<QSslCertificate> &certificates)
{
    g_defaultCas = certificates;
}

Download::Download(QObject *parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
    , m_extraCas(g_defaultCas)
    , m_timeoutMs(g_defaultTimeoutMs)
{
}

Download::~Download()
{
    if (m_reply)
        m_reply->abort();
}

void Download::abort()
{
    if (m_reply) {
        m_aborted = true;
        m_reply->abort();
    }
}

// Fetches one address into a file, whole or not at all.
bool Download::fetch(
    const QUrl &url, const QString &targetPath, QString &error, const TransferLimits &limits)
{
    error.clear();
    m_tooLarge = false;
    if (isRunning()) {
        error = QStringLiteral("another transfer is still running");
        return false;
    }
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0
        || url.host().isEmpty()) {
        error = QStringLiteral("%1 is not an https:// address").arg(url.toDisplayString());
        return false;
    }

    QSaveFile file(targetPath);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("%1 cannot be written: %2").arg(targetPath, file.errorString());
        return false;
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Ask every cache on the way for the newest copy.
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    request.setTransferTimeout(m_timeoutMs);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!m_extraCas.isEmpty())
        tls.addCaCertificates(m_extraCas);
    request.setSslConfiguration(tls);

    m_aborted = false;
    QNetworkReply *reply = m_manager->get(request);
    m_reply = reply;
    // Qt reads no further ahead of us than this, so a body past its limit is never held whole.
    reply->setReadBufferSize(kReadAheadBytes);
    bool writeFailed = false;
    bool deadlinePassed = false;
    qint64 received = 0;
    // Takes what has arrived into the file; false once the transfer has to end.
    const auto take = [&](const QByteArray &chunk) {
        if (writeFailed || m_tooLarge || chunk.isEmpty())
            return !writeFailed && !m_tooLarge;
        received += chunk.size();
        if (limits.maxBytes > 0 && received > limits.maxBytes)
            m_tooLarge = true;
        else if (file.write(chunk) != chunk.size())
            writeFailed = true;
        return !writeFailed && !m_tooLarge;
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, [&] {
        const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
        if (limits.maxBytes > 0 && declared.isValid() && declared.toLongLong() > limits.maxBytes) {
            m_tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, [&] {
        if (reply->isOpen() && !take(reply->readAll()))
            reply->abort();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, [&] {
        deadlinePassed = true;
        reply->abort();
    });
    if (limits.deadlineMs > 0)
        deadline.start(limits.deadlineMs);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    deadline.stop();
    if (reply->isOpen())
        take(reply->readAll());

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const QNetworkReply::NetworkError failure = reply->error();
    const QString failureText = reply->errorString();
    m_reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();

    if (writeFailed)
        error = QStringLiteral("%1 cannot be written: %2").arg(targetPath, file.errorString());
    else if (m_tooLarge)
        error = QStringLiteral("the server's answer is larger than %1 bytes").arg(limits.maxBytes);
    else if (m_aborted)
        error = QStringLiteral("the transfer was cancelled");
    else if (deadlinePassed)
        error = QStringLiteral("the transfer did not end within %1 s").arg(limits.deadlineMs / 1000.0);
    else if (failure == QNetworkReply::OperationCanceledError)
        error = QStringLiteral("the server did not answer within %1 s").arg(m_timeoutMs / 1000.0);
    else if (failure != QNetworkReply::NoError)
        error = status >= 400 ? QStringLiteral("the server answered %1 (%2)").arg(status).arg(failureText)
                              : failureText;
    else if (status < 200 || status > 299)
        error = QStringLiteral("the server answered %1").arg(status);
    else if (length.isValid() && length.toLongLong() != received)
        error = QStringLiteral("the transfer ended after %1 of %2 bytes")
                    .arg(received)
                    .arg(length.toLongLong());
    if (!error.isEmpty()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = QStringLiteral("%1 cannot be written: %2").arg(targetPath, file.errorString());
        return false;
    }
    return true;
}

} // namespace platform
