#include "update/UpdateSocket.h"

#include <QStringList>
#include <algorithm>
#include <limits>

#include "platform/Desktop.h"
#include "settings/Site.h"
#include "update/AppName.h"
#include "update/UpdateHost.h"
#include "update/UpdateReply.h"
#include "update/UpdateWindow.h"

namespace {

QString& serviceOverride() {
    static QString url;
    return url;
}

// The leading number of a text, as the version fields are read: 0 when it starts with none.
// A sign is accepted; digits past what fits keep the largest value.
qint64 leadingNumber(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    constexpr qint64 cap = std::numeric_limits<qint64>::max() / 10 - 10;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        value = std::min(cap, value * 10 + (text[i].unicode() - '0'));
    return negative ? -value : value;
}

bool has(const QString& field, const char* suffix) {
    return field.contains(QLatin1String(suffix), Qt::CaseInsensitive);
}

// The number that follows the first occurrence of the suffix.
qint64 numberAfter(const QString& field, const char* suffix) {
    const QLatin1String s(suffix);
    const int at = field.indexOf(s, 0, Qt::CaseInsensitive);
    return at < 0 ? 0 : leadingNumber(field.mid(at + s.size()));
}

// Same number, different suffixes: alpha < beta < final candidate < release < revision.
bool newerBySuffix(const QString& c, const QString& n) {
    if (has(c, "a")) return has(n, "a") ? numberAfter(c, "a") < numberAfter(n, "a") : true;
    if (has(c, "b")) {
        if (has(n, "a")) return false;
        return has(n, "b") ? numberAfter(c, "b") < numberAfter(n, "b") : true;
    }
    if (has(c, "fc")) {
        if (has(n, "a") || has(n, "b")) return false;
        return has(n, "fc") ? numberAfter(c, "fc") < numberAfter(n, "fc") : true;
    }
    if (has(c, "r")) return has(n, "r") ? numberAfter(c, "r") < numberAfter(n, "r") : false;
    return has(n, "r");
}

}  // namespace

std::shared_ptr<UpdateSocket> UpdateSocket::create(const QString& ignoredVersion, bool notify) {
    // One check at a time: the one running answers for a second request, and for a manual
    // one it also tells the user what it finds, as a manual check does.
    static std::weak_ptr<UpdateSocket> running;
    if (auto current = running.lock(); current && current->isRunning()) {
        if (notify) current->notifyIfNoNewVersion = true;
        return current;
    }
    auto socket = std::make_shared<UpdateSocket>(ignoredVersion, notify);
    running = socket;
    socket->send();
    return socket;
}

UpdateSocket::UpdateSocket(const QString& ignored, bool notify)
    : ignoredVersion(ignored), notifyIfNoNewVersion(notify) {}

void UpdateSocket::send() {
    postContent = requestBody(AppName::plain());
    SetPostContent(postContent, QStringLiteral("text/xml"));
    // A manual check runs in the background too: the bar keeps ticking and the program stays
    // responsive however long the service takes.
    Yield = true;
    Post(serviceAddress());
}

QString UpdateSocket::requestBody(const QString& applicationName) {
    // The name is put in as it is: it is our own, never outside input.
    return QStringLiteral(
               "<?xml version=\"1.0\"?><methodCall>  "
               "<methodName>application.getLatestVersion</methodName>  <params>    <param>      "
               "<value>") +
           applicationName + QStringLiteral("</value>    </param>  </params></methodCall>");
}

QString UpdateSocket::serviceAddress() {
    return serviceOverride().isEmpty() ? Site::address() + QStringLiteral("/rpc")
                                       : serviceOverride();
}

void UpdateSocket::setServiceAddress(const QString& url) {
    serviceOverride() = url;
}

QString UpdateSocket::downloadAddress() {
    return Site::address() + QLatin1Char('/') + AppName::plain().toLower() +
           QStringLiteral("#download");
}

bool UpdateSocket::isNewerVersion(const QString& version, const QString& current) {
    const QStringList cur =
        (current.isEmpty() ? AppName::longVersion() : current).split(QLatin1Char('.'));
    const QStringList offered = version.split(QLatin1Char('.'));
    const qsizetype n = std::max(cur.size(), offered.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString c = i < cur.size() ? cur[i] : QStringLiteral("0");
        const QString v = i < offered.size() ? offered[i] : QStringLiteral("0");
        const qint64 cv = leadingNumber(c), nv = leadingNumber(v);
        if (cv < nv) return true;
        if (nv < cv) return false;
        if (c.compare(v, Qt::CaseInsensitive) == 0) continue;
        return newerBySuffix(c, v);
    }
    return false;
}

QString UpdateSocket::normaliseWhiteSpace(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    qsizetype before;
    do {
        before = out.size();
        out.replace(QStringLiteral("  "), QStringLiteral(" "));
    } while (out.size() != before);
    return out;
}

void UpdateSocket::reportFailure() {
    platform::Desktop::current().MsgBox(
        QStringLiteral("Vorlix could not check for updates\n\nThe update service could not be "
                       "reached, or its answer could not be read. Please try again later."));
}

void UpdateSocket::Event_PageReceived(const QString&) {
    const std::optional<UpdateReply> reply = UpdateReply::parse(Content);
    if (!reply) {
        // Someone who pressed "Check Now" waits for an answer; a silent one would look as if
        // the button did nothing.
        if (notifyIfNoNewVersion) reportFailure();
        return;
    }
    if (isNewerVersion(reply->version, QString())) {
        if (notifyIfNoNewVersion ||
            ignoredVersion.compare(reply->version, Qt::CaseInsensitive) != 0) {
            UpdateWindow::instance()->Show(reply->version, reply->notes, downloadAddress(),
                                           nullptr);
        }
    } else if (notifyIfNoNewVersion) {
        platform::Desktop::current().MsgBox(
            QStringLiteral("Vorlix is up to date\n\nYour copy of Vorlix is the latest version "
                           "available."));
    }
}
