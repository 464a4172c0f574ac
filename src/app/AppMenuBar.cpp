/*
 * Builds the File, Edit and Help menus and turns a chosen item into a call of the handler
 * registered under its name. Items are made through add, which ties the triggered signal to
 * choose, and choose looks the handler up at that moment. File and Help commands do nothing until
 * a handler is set from outside; the Edit commands get theirs here and end in editCommand.
 */
#include "app/AppMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>

namespace {
// The editor behind a widget that can have the focus: a drop-down's own text field, or the
// widget itself when it edits text; nullptr otherwise.
QWidget* editorOf(QWidget* w) {
    // A drop-down that is not editable has no line edit, so the answer for it is nullptr.
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->lineEdit();
    if (qobject_cast<QLineEdit*>(w)) return w;
    // The lookup goes by signature, so QTextEdit and QPlainTextEdit match without being named, as
    // does another widget with a selectAll() slot.
    if (w && w->metaObject()->indexOfMethod("selectAll()") >= 0) return w;
    return nullptr;
}

// The last text field that had the focus: choosing from the bar's menu can take the focus
// away from it first.
QPointer<QWidget>& lastEditor() {
    // One pointer serves the whole program; QPointer turns null when the widget is destroyed, so
    // no dangling field is kept.
    static QPointer<QWidget> editor;
    return editor;
}
}  // namespace

AppMenuBar::AppMenuBar(QWidget* parent) : QMenuBar(parent) {
    setObjectName(QStringLiteral("AppMenuBar"));
    // Our menus live in our own top bar, never in a desktop-wide one.
    setNativeMenuBar(false);
    buildFileMenu();
    buildEditMenu();
    buildHelpMenu();
    // Focus moving to a menu, a button or nowhere leaves the remembered field alone. With this as
    // context, the connection ends with the bar.
    connect(qApp, &QApplication::focusChanged, this, [](QWidget*, QWidget* now) {
        if (QWidget* editor = editorOf(now)) lastEditor() = editor;
    });
}

QAction* AppMenuBar::add(QMenu* menu, const QString& name, const QString& caption,
                         const QKeySequence& shortcut) {
    QAction* action = nullptr;
    // A "-" caption makes a separator: its shortcut is ignored and nothing is connected, yet
    // item() still finds it.
    if (caption == QLatin1String("-")) {
        action = menu->addSeparator();
    } else {
        action = menu->addAction(caption);
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, [this, name] { choose(name); });
    }
    action->setObjectName(name);
    // Names must differ across all three menus, separators included, because a second insert under
    // the same name replaces the first.
    items_.insert(name, action);
    return action;
}

void AppMenuBar::buildFileMenu() {
    QMenu* file = addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    add(file, QStringLiteral("showAbout"), QStringLiteral("About Vorlix"));
    add(file, QStringLiteral("openHomePage"), QStringLiteral("Quelmont..."));
    add(file, QStringLiteral("openDonationPage"), QStringLiteral("Make a Donation..."));
    add(file, QStringLiteral("UntitledSeparator"), QStringLiteral("-"));
    add(file, QStringLiteral("showPreferences"), QStringLiteral("Preferences..."));
    add(file, QStringLiteral("UntitledSeparator1"), QStringLiteral("-"));
    QAction* quit = add(file, QStringLiteral("quit"), QStringLiteral("&Quit"),
                        QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Quitting works from any of our windows, not only the bar.
    quit->setShortcutContext(Qt::ApplicationShortcut);
}

void AppMenuBar::buildEditMenu() {
    QMenu* edit = addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    // A null method marks a separator row, which gets no handler.
    struct Row {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
        const char* method;
    };
    const Row rows[] = {
        {"EditUndo", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), "undo"},
        {"UntitledMenu1", "-", {}, nullptr},
        {"EditCut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), "cut"},
        {"EditCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), "copy"},
        {"EditPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), "paste"},
        {"EditClear", "&Delete", {}, "del"},
        {"UntitledMenu0", "-", {}, nullptr},
        {"EditSelectAll", "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A), "selectAll"},
    };
    for (const Row& r : rows) {
        add(edit, QLatin1String(r.name), QLatin1String(r.caption), r.shortcut);
        if (r.method) {
            // The handler outlives the table, but it keeps only a pointer to a string literal,
            // which lasts as long as the program.
            const char* method = r.method;
            setHandler(QLatin1String(r.name), [method] {
                editCommand(method);
                return false;
            });
        }
    }
}

void AppMenuBar::buildHelpMenu() {
    QMenu* help = addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    add(help, QStringLiteral("openOnlineHelp"), QStringLiteral("Online Help..."));
    add(help, QStringLiteral("UntitledSeparator0"), QStringLiteral("-"));
    add(help, QStringLiteral("openBugReport"), QStringLiteral("Report a Bug..."));
    add(help, QStringLiteral("openFeatureRequest"), QStringLiteral("Request a Feature..."));
}

void AppMenuBar::setHandler(const QString& itemName, std::function<bool()> handler) {
    handlers_.insert(itemName, std::move(handler));
}

// An unknown name gives nullptr.
QAction* AppMenuBar::item(const QString& itemName) const {
    return items_.value(itemName);
}

void AppMenuBar::choose(const QString& itemName) {
    const auto it = handlers_.constFind(itemName);
    if (it != handlers_.constEnd() && *it) (*it)();
}

// The standard editing commands go to the text field that has the focus.
void AppMenuBar::editCommand(const char* method) {
    QWidget* w = editorOf(QApplication::focusWidget());
    // The remembered field counts only while it is visible, so a command does not change text in a
    // hidden window.
    if (!w && lastEditor() && lastEditor()->isVisible()) w = lastEditor();
    if (!w) return;
    // QLineEdit is called directly because its del() is not a slot, so invokeMethod could not
    // reach it. EditClear arrives here as "del" and removes the selection or, without one, the
    // character right of the cursor.
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        const QByteArray m(method);
        if (m == "undo")
            line->undo();
        else if (m == "cut")
            line->cut();
        else if (m == "copy")
            line->copy();
        else if (m == "paste")
            line->paste();
        else if (m == "del")
            line->del();
        else if (m == "selectAll")
            line->selectAll();
        return;
    }
    // Multi-line editors offer the same commands as slots; "del" has no such slot there.
    if (w->metaObject()->indexOfMethod(QByteArray(method) + "()") >= 0)
        QMetaObject::invokeMethod(w, method);
}
