#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What the update service answers: the latest version and its release notes. The reply is a
// struct straight under methodResponse/value (no params level).
struct UpdateReply {
    QString version;
    // Each note with its white space normalised and two line ends after it.
    QString notes;

    // nullopt when the text is not XML, has no version, or the version or a note is empty.
    // Entities other than the XML's own five are never expanded.
    static std::optional<UpdateReply> parse(const QByteArray& content);
};
