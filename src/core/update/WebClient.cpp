/*
 * Runs GET requests with QNetworkAccessManager and turns each into one WebAnswer. get makes the
 * manager on first use, sets the transfer timeout and the added authorities on every request, and
 * pairs the reply with a shared Transfer. readyRead and finished both call Transfer::take, which
 * passes a 200 body to the sink or the answer and aborts past the size limit. The finished handler
 * then chooses between an answer and an error and calls the callback; the destructor aborts what
 * still runs without calling back.
 */
#include "update/WebClient.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <memory>

namespace {

int statusOf(QNetworkReply* reply) {
    // Without an HTTP status, as after a failed connection, the attribute is empty and this gives
    // 0.
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

QString failureText(QNetworkReply* reply, int timeLimitMs) {
    // The request's own time limit cancels it; nothing else here does.
    if (reply->error() == QNetworkReply::OperationCanceledError ||
        reply->error() == QNetworkReply::TimeoutError) {
        // 60000 ms reads "within 60 s" and 1500 ms "within 1.5 s".
        return QStringLiteral("The server did not answer within %1 s")
            .arg(QString::number(timeLimitMs / 1000.0));
    }
    return reply->errorString();
}

// One request's progress: what arrived so far and why it stopped early.
struct Transfer {
    Transfer(QNetworkReply* r, QIODevice* s, qint64 largest)
        : reply(r), sink(s), largestBody(largest) {}

    QNetworkReply* reply;
    QIODevice* sink;
    qint64 largestBody;
    qint64 taken = 0;
    QByteArray body;
    QString failure;

    void take() {
        // An ended request has nothing more to read.
        if (!reply->isOpen()) {
            return;
        }
        const QByteArray chunk = reply->readAll();
        // Only a good answer's body is kept; an error page is read and dropped.
        if (chunk.isEmpty() || !failure.isEmpty() || statusOf(reply) != 200) {
            return;
        }
        // taken counts every byte of the 200 body: a limit of 4096 lets 4096 bytes through and
        // fails at byte 4097.
        taken += chunk.size();
        if (taken > largestBody) {
            failure =
                QStringLiteral("The server's answer is larger than %1 bytes").arg(largestBody);
        } else if (!sink) {
            body += chunk;
        } else if (sink->write(chunk) != chunk.size()) {
            failure = sink->errorString();
        }
        if (!failure.isEmpty()) {
            // finished still follows an abort, and there the failure takes precedence over any
            // status.
            reply->abort();
        }
    }
};

} // namespace

QString WebAnswer::text() const {
    // Built once; the name after "charset=" is taken with or without quotes, so "text/plain;
    // charset=\"ISO-8859-1\"" gives ISO-8859-1.
    static const QRegularExpression charset(QStringLiteral(R"(charset\s*=\s*"?([^";\s]+))"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch named = charset.match(contentType);
    QStringDecoder decoder(named.hasMatch() ? named.captured(1).toLatin1().constData() : "UTF-8");
    // A character set name the decoder does not know falls back to UTF-8.
    if (!decoder.isValid()) {
        decoder = QStringDecoder(QStringDecoder::Utf8);
    }
    return decoder.decode(body);
}

QString WebAnswer::reasonText() const {
    // "Not Found" when the server gave it; otherwise a 404 becomes "404".
    return reason.isEmpty() ? QString::number(status) : reason;
}

WebClient::WebClient(int timeLimitMs) : timeLimitMs_(timeLimitMs) {}

WebClient::~WebClient() {
    // Without a manager no request was ever made.
    if (!manager_) {
        return;
    }
    // Requests still running end without calling back into their owners.
    for (QNetworkReply* reply : manager_->findChildren<QNetworkReply*>()) {
        // Cutting the connections whose context is this client keeps the finished handler, and so
        // done, from running.
        reply->disconnect(this);
        reply->abort();
    }
}

void WebClient::trust(const QList<QSslCertificate>& authorities) {
    // Appended, and used by requests started from now on.
    authorities_ += authorities;
}

void WebClient::get(const QString& url, qint64 largestBody, QIODevice* sink,
                    std::function<void(const WebAnswer&)> done) {
    if (!manager_) {
        manager_ = std::make_unique<QNetworkAccessManager>();
    }
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(timeLimitMs_);
    // Set on every request: a redirect may lead to https.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Added to the default configuration, so the system's authorities stay trusted.
    tls.addCaCertificates(authorities_);
    request.setSslConfiguration(tls);
    QNetworkReply* reply = manager_->get(request);
    // Shared by both handlers, the Transfer lives as long as the reply's connections.
    auto transfer = std::make_shared<Transfer>(reply, sink, largestBody);
    connect(reply, &QNetworkReply::readyRead, this, [transfer] { transfer->take(); });
    connect(reply, &QNetworkReply::finished, this, [this, transfer, done = std::move(done)] {
        QNetworkReply* reply = transfer->reply;
        // deleteLater frees the reply after this handler returns, so it can still be read below.
        reply->deleteLater();
        // Reads what readyRead left, so the body is complete before the answer is built.
        transfer->take();
        WebAnswer answer;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!transfer->failure.isEmpty()) {
            answer.error = transfer->failure;
        } else if (status.isValid() &&
                   (reply->error() == QNetworkReply::NoError || status.toInt() != 200)) {
            // A good answer counts only when it arrived whole; of any other
            // the status is enough.
            answer.answered = true;
            answer.status = status.toInt();
            answer.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
            // Empty unless the status was 200 and no sink was given.
            answer.body = transfer->body;
        } else {
            answer.error = failureText(reply, timeLimitMs_);
        }
        done(answer);
    });
}
