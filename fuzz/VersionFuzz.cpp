// The version comparison with any two texts: the bytes up to the first line feed are the
// offered version, the rest the running one. It must never crash, and its answers must hang
// together: a version is never newer than itself, whatever its letter case or a trailing ".0",
// and of two versions at most one is newer than the other. That last holds only where no field
// carries two suffix letters: such a field counts as beta on one side of the comparison and as
// revision on the other ("1.2b3r" and "1.2" are each newer than the other), as the order of the
// suffix tests has it.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "update/UpdateSocket.h"

namespace {

// Whether every field holds at most one of the suffixes a, b, fc and r.
bool oneSuffixPerField(const QString& version) {
    for (const QString& field : version.split(QLatin1Char('.'))) {
        int kinds = 0;
        for (const char* suffix : {"a", "b", "fc", "r"})
            if (field.contains(QLatin1String(suffix), Qt::CaseInsensitive)) ++kinds;
        if (kinds > 1) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype cut = bytes.indexOf('\n');
    const QString offered = QString::fromUtf8(cut < 0 ? bytes : bytes.left(cut));
    const QString running = cut < 0 ? QStringLiteral("1.0") : QString::fromUtf8(bytes.mid(cut + 1));
    // An empty running version stands for the program's own; keep the answer about these two.
    if (running.isEmpty() || offered.isEmpty()) return 0;

    const bool newer = UpdateSocket::isNewerVersion(offered, running);
    const bool older = UpdateSocket::isNewerVersion(running, offered);
    if (newer && older && oneSuffixPerField(offered) && oneSuffixPerField(running)) abort();
    if (UpdateSocket::isNewerVersion(offered, offered)) abort();
    if (UpdateSocket::isNewerVersion(offered.toUpper(), offered.toLower())) abort();
    if (UpdateSocket::isNewerVersion(offered + QStringLiteral(".0"), offered)) abort();
    if (UpdateSocket::isNewerVersion(offered, offered + QStringLiteral(".0"))) abort();
    return 0;
}
