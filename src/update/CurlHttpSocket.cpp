#include "update/CurlHttpSocket.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

namespace {

QString& programOverride() {
    static QString program;
    return program;
}

// A request that hangs would hold a manual check's frozen loop, and an automatic one's
// memory, for ever; a minute is plenty for one small reply.
constexpr const char* kMaxSeconds = "60";
constexpr qsizetype kMaxReplyBytes = 1 << 20;

}  // namespace

CurlHttpSocket::CurlHttpSocket() = default;

CurlHttpSocket::~CurlHttpSocket() {
    if (!process_) return;
    QObject::disconnect(process_, nullptr, nullptr, nullptr);
    if (process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(1000);
    }
    // An asynchronous run ends inside one of the process's own signals.
    if (Yield)
        process_->deleteLater();
    else
        delete process_;
}

void CurlHttpSocket::setProgram(const QString& program) {
    programOverride() = program;
}

QString CurlHttpSocket::program() {
    return programOverride().isEmpty() ? QStringLiteral("curl") : programOverride();
}

void CurlHttpSocket::SetPostContent(const QString& content, const QString& contentType) {
    // A shell used to turn each escaped quote back into a quote and leave "\r" as it stood;
    // without a shell the quotes go as they are and only the line endings are rewritten.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    httpPostContent = QString(content).replace(lineEnd, QStringLiteral("\\r"));
    // A header value cannot hold a line break; one would start a header of its own.
    httpPostContentType = QString(contentType).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
}

QStringList CurlHttpSocket::curlArguments(const QString& url) const {
    // --disable first: a user's .curlrc must not change what we send or where.
    return {QStringLiteral("--disable"), QStringLiteral("--silent"), QStringLiteral("--max-time"),
            QString::fromLatin1(kMaxSeconds),
            // A reply is a few kilobytes; a server sending more is not one we want to read.
            QStringLiteral("--max-filesize"), QString::number(kMaxReplyBytes),
            QStringLiteral("--header"), QStringLiteral("Content-Type: ") + httpPostContentType,
            QStringLiteral("--data-binary"), QStringLiteral("@-"), QStringLiteral("--url"), url};
}

void CurlHttpSocket::Post(const QString& url) {
    URL = url;
    completed_ = false;
    if (process_) {
        // One request per object; a second Post replaces a finished run's process.
        QObject::disconnect(process_, nullptr, nullptr, nullptr);
        process_->deleteLater();
    }
    process_ = new QProcess();
    process_->setStandardErrorFile(QProcess::nullDevice());
    const QByteArray body = httpPostContent.toUtf8();

    if (Yield) {
        ref = weak_from_this().lock();
        Content.clear();
        QObject::connect(process_, &QProcess::readyReadStandardOutput, process_,
                         [this] { Event_DataAvailable(); });
        QObject::connect(process_, &QProcess::finished, process_, [this] { Event_Completed(); });
        QObject::connect(process_, &QProcess::errorOccurred, process_,
                         [this](QProcess::ProcessError error) {
                             // A curl that never started ends the request with nothing read.
                             if (error == QProcess::FailedToStart) Event_Completed();
                         });
        QObject::connect(process_, &QProcess::started, process_, [this, body] {
            process_->write(body);
            process_->closeWriteChannel();
        });
        // A check still running when the program quits ends with it, leaving no curl behind.
        if (QCoreApplication* app = QCoreApplication::instance()) {
            QProcess* process = process_;
            QObject::connect(app, &QCoreApplication::aboutToQuit, process, [process] {
                process->kill();
                process->waitForFinished(1000);
            });
        }
        process_->start(program(), curlArguments(url));
        return;
    }

    process_->start(program(), curlArguments(url));
    if (process_->waitForStarted()) {
        process_->write(body);
        process_->closeWriteChannel();
        process_->waitForFinished(-1);
    }
    Content = process_->readAllStandardOutput();
    if (Content.size() > kMaxReplyBytes) Content.clear();
    Event_Completed();
}

void CurlHttpSocket::Event_DataAvailable() {
    if (!process_) return;
    Content += process_->readAllStandardOutput();
    // A reply without a declared length is cut off here instead.
    if (Content.size() > kMaxReplyBytes) {
        Content.clear();
        process_->kill();
    }
}

void CurlHttpSocket::Event_Completed() {
    if (completed_) return;
    completed_ = true;
    Event_DataAvailable();
    Event_PageReceived(URL);
    // Letting go of the self-hold may free this object: nothing may follow.
    auto hold = std::move(ref);
}

void CurlHttpSocket::Event_PageReceived(const QString&) {}
