/*
 * Finds words in one table held in static state and loaded on first need. A lookup, or a question
 * for the language, goes through table(), which settles the code, picks a file and parses it;
 * later calls reuse the result until setLanguage() drops it. A file that is absent or does not
 * parse gives an empty table, so each lookup then returns the caller's default.
 */
#include "platform/Localization.h"

#include <plist/plist.h>

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <optional>

#include "platform/Resources.h"

namespace platform {

namespace {

struct State {
    QString code;
    // Unset means not loaded yet. An empty table counts as loaded, so a language without a file is
    // not searched for again at every lookup.
    std::optional<QHash<QString, QString>> table;
};

State& state() {
    static State s;
    return s;
}

// Word tables are small; anything larger is not one of ours.
constexpr qint64 kMaxTableBytes = 1 << 20;

const QHash<QString, QString>& table() {
    State& s = state();
    if (!s.table) {
        if (s.code.isEmpty()) s.code = QLocale::system().name();
        s.table = Localization::loadTable(Localization::tableFileFor(s.code));
    }
    return *s.table;
}

}  // namespace

QString Localization::lookup(const QString& key, const QString& englishDefault) {
    const auto& t = table();
    const auto it = t.constFind(key);
    return it == t.constEnd() || it->isEmpty() ? englishDefault : *it;
}

QString Localization::language() {
    // Loads first, because an empty code is replaced by the system locale's name only during the
    // load.
    table();
    return state().code;
}

void Localization::setLanguage(const QString& code) {
    state().code = code;
    // Without the reset the old words would stay: table() looks at the code only when it holds no
    // table.
    state().table.reset();
}

void Localization::setTable(const QHash<QString, QString>& t) {
    state().code = QStringLiteral("test");
    state().table = t;
}

QString Localization::tableFileFor(const QString& localeName) {
    QString name = localeName;
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    const QString lang = name.section(QLatin1Char('_'), 0, 0).toLower();
    // Most specific first: "pt-PT" has become "pt_PT", so the order is pt_PT, pt, then pt_BR.
    QStringList tries{name, lang};
    // Norwegian comes as Bokmål, Nynorsk or plain "no"; one table serves them.
    if (lang == QLatin1String("nn") || lang == QLatin1String("no")) tries << QStringLiteral("nb");
    if (lang == QLatin1String("pt")) tries << QStringLiteral("pt_BR");
    for (const QString& t : tries) {
        if (t.isEmpty()) continue;
        const QString file =
            Resources::path(QStringLiteral("languages/") + t + QStringLiteral(".plist"));
        if (QFileInfo(file).isFile()) return file;
    }
    return QString();
}

QHash<QString, QString> Localization::loadTable(const QString& file) {
    QHash<QString, QString> out;
    if (file.isEmpty()) return out;
    QFile f(file);
    if (f.size() > kMaxTableBytes || !f.open(QIODevice::ReadOnly)) return out;
    const QByteArray data = f.readAll();
    plist_t root = nullptr;
    plist_from_xml(data.constData(), static_cast<uint32_t>(data.size()), &root);
    if (!root) return out;
    if (plist_get_node_type(root) == PLIST_DICT) {
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(root, &it);
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(root, it, &key, &value);
            if (!key) break;
            if (plist_get_node_type(value) == PLIST_STRING) {
                char* text = nullptr;
                plist_get_string_val(value, &text);
                if (text) out.insert(QString::fromUtf8(key), QString::fromUtf8(text));
                free(text);
            }
            // Key and text are copies that we free; the value still belongs to root and goes with
            // it.
            free(key);
        }
        free(it);
    }
    plist_free(root);
    return out;
}

}  // namespace platform
