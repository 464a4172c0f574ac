#include "update/CurlHttpSocket.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

namespace {

QString& programOverride() {
    static QString program;
    return program;
}

int& timeLimitOverride() {
    static int ms = 0;
    return ms;
}

// A minute is plenty for one small reply. curl keeps to it; our own limit, a little later,
// ends a run that curl itself would not.
constexpr const char* kMaxSeconds = "60";
constexpr int kDefaultTimeLimitMs = 65'000;

}  // namespace

CurlHttpSocket::CurlHttpSocket() = default;

CurlHttpSocket::~CurlHttpSocket() {
    if (!process_) return;
    disconnectProcess();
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

void CurlHttpSocket::disconnectProcess() {
    // Every handler of the process's run names this object, which may be gone before the
    // process is: the process's own signals, the time limit's and the program's quitting.
    QObject::disconnect(process_, nullptr, nullptr, nullptr);
    for (QTimer* limit : process_->findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
        limit->stop();
        QObject::disconnect(limit, nullptr, nullptr, nullptr);
    }
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::disconnect(app, nullptr, process_, nullptr);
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

void CurlHttpSocket::setTimeLimit(int ms) {
    timeLimitOverride() = ms;
}

int CurlHttpSocket::timeLimit() {
    return timeLimitOverride() > 0 ? timeLimitOverride() : kDefaultTimeLimitMs;
}

void CurlHttpSocket::Post(const QString& url) {
    URL = url;
    completed_ = false;
    dropped_ = false;
    Content.clear();
    if (process_) {
        // One request per object; a second Post replaces a finished run's process.
        disconnectProcess();
        process_->deleteLater();
    }
    process_ = new QProcess();
    process_->setStandardErrorFile(QProcess::nullDevice());
    running_ = true;
    const QByteArray body = httpPostContent.toUtf8();

    if (Yield) {
        ref = weak_from_this().lock();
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
        auto* limit = new QTimer(process_);
        limit->setSingleShot(true);
        QObject::connect(limit, &QTimer::timeout, process_, [this] {
            if (!running_) return;
            // Whatever came so far is no whole reply.
            dropped_ = true;
            Content.clear();
            process_->kill();
        });
        limit->start(timeLimit());
        // A check still running when the program quits ends with it, leaving no curl behind
        // and showing nothing.
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, process_,
                             [this] { endRun(false); });
        process_->start(program(), curlArguments(url));
        return;
    }

    QElapsedTimer elapsed;
    elapsed.start();
    process_->start(program(), curlArguments(url));
    if (process_->waitForStarted()) {
        process_->write(body);
        process_->closeWriteChannel();
        while (process_->state() != QProcess::NotRunning) {
            const qint64 left = timeLimit() - elapsed.elapsed();
            if (left <= 0) {
                dropped_ = true;
                Content.clear();
                process_->kill();
                process_->waitForFinished(1000);
                break;
            }
            process_->waitForReadyRead(static_cast<int>(std::min<qint64>(left, 100)));
            Event_DataAvailable();
            if (dropped_) process_->waitForFinished(1000);
        }
    }
    Event_Completed();
}

void CurlHttpSocket::Event_DataAvailable() {
    if (!process_) return;
    absorb(process_->readAllStandardOutput());
}

void CurlHttpSocket::absorb(const QByteArray& chunk) {
    // Once dropped, the rest is still read, so that it never piles up, and thrown away.
    if (dropped_ || chunk.isEmpty()) return;
    Content += chunk;
    // A reply is a few kilobytes; one that passes the cap ends the request at once, with or
    // without a declared length.
    if (Content.size() > kMaxReplyBytes) {
        dropped_ = true;
        Content.clear();
        Content.squeeze();
        process_->kill();
    }
}

void CurlHttpSocket::Event_Completed() {
    endRun(true);
}

void CurlHttpSocket::endRun(bool report) {
    if (completed_) return;
    completed_ = true;
    running_ = false;
    if (report) {
        Event_DataAvailable();
        Event_PageReceived(URL);
    } else if (process_) {
        disconnectProcess();
        process_->kill();
        process_->waitForFinished(1000);
    }
    // Letting go of the self-hold may free this object: nothing may follow.
    auto hold = std::move(ref);
}

void CurlHttpSocket::Event_PageReceived(const QString&) {}
