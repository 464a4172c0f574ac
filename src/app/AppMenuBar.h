#pragma once

#include <QHash>
#include <QMenuBar>
#include <functional>

class QAction;
class QMenu;

// The application's menus (File, Edit, Help). Items are found by name; the application
// registers one handler per command name.
class AppMenuBar : public QMenuBar {
    Q_OBJECT
  public:
    explicit AppMenuBar(QWidget* parent = nullptr);

    // Runs when the item of that name is chosen; the handler's answer is not used.
    void setHandler(const QString& itemName, std::function<bool()> handler);
    QAction* item(const QString& itemName) const;
    // Chooses an item as the user would (menus and tests).
    void choose(const QString& itemName);

  private:
    void buildFileMenu();
    void buildEditMenu();
    void buildHelpMenu();
    QAction* add(QMenu* menu, const QString& name, const QString& caption,
                 const QKeySequence& shortcut = QKeySequence());
    static void editCommand(const char* method);

    QHash<QString, QAction*> items_;
    QHash<QString, std::function<bool()>> handlers_;
};
