#include "update/UpdateReply.h"

#include <pugixml.hpp>

#include "update/UpdateSocket.h"

std::optional<UpdateReply> UpdateReply::parse(const QByteArray& content) {
    pugi::xml_document doc;
    // The default options read no document type, so no entity of a reply is ever defined.
    const pugi::xml_parse_result loaded =
        doc.load_buffer(content.constData(), static_cast<size_t>(content.size()),
                        pugi::parse_default, pugi::encoding_auto);
    if (!loaded) return std::nullopt;

    try {
        // The text of a value is its first child's; a value with no child has none.
        auto firstChildText = [](const pugi::xml_node& value) -> std::optional<QString> {
            const pugi::xml_node child = value.first_child();
            if (!child) return std::nullopt;
            return QString::fromUtf8(child.value());
        };

        UpdateReply reply;
        const pugi::xpath_node version =
            doc.select_node("methodResponse/value/struct/member[name='version']/value");
        if (!version) return std::nullopt;
        const auto versionText = firstChildText(version.node());
        if (!versionText) return std::nullopt;
        reply.version = *versionText;

        pugi::xpath_node_set notes = doc.select_nodes(
            "methodResponse/value/struct/member[name='notes']/value/array/data/value");
        notes.sort();
        for (const pugi::xpath_node& note : notes) {
            const auto text = firstChildText(note.node());
            if (!text) return std::nullopt;
            reply.notes += UpdateSocket::normaliseWhiteSpace(*text) + QStringLiteral("\n\n");
        }
        return reply;
    } catch (const pugi::xpath_exception&) {
        return std::nullopt;
    }
}
