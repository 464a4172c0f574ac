// The update service's reply, as curl hands it on: any bytes up to the reply cap. Reading it
// must never crash or hang, and what it yields must be what the window is given.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "update/CurlHttpSocket.h"
#include "update/UpdateReply.h"
#include "update/UpdateSocket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A longer reply never gets this far: curl is ended at the cap.
    if (size > static_cast<size_t>(CurlHttpSocket::kMaxReplyBytes)) return 0;
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto reply = UpdateReply::parse(content);
    if (!reply) return 0;
    // Every note ends with two line ends, and a note never keeps a line end or two spaces in
    // a row of its own.
    if (!reply->notes.isEmpty()) {
        if (!reply->notes.endsWith(QStringLiteral("\n\n"))) abort();
        for (const QString& note : reply->notes.split(QStringLiteral("\n\n"))) {
            if (note.contains(QLatin1Char('\r')) || note.contains(QLatin1Char('\n')) ||
                note.contains(QStringLiteral("  ")))
                abort();
        }
    }
    // The version goes on to the comparison with the running one.
    UpdateSocket::isNewerVersion(reply->version, QStringLiteral("1.0.0"));
    return 0;
}
