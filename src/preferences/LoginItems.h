#pragma once

#include <QString>

// Launch at login through the desktop's autostart folder ($XDG_CONFIG_HOME/autostart): the
// program is a login item while an entry there starts the running program. Entries of other
// programs, and every other line of a file, are left as they are.
namespace LoginItems {

// True when an autostart entry starts this program (its path compared without regard to case).
bool isLoginItem();
// Makes sure an entry starts this program: true when one already did or one was written.
bool add();
// Removes every entry that starts this program: true unless a removal failed.
bool remove();

// The program's absolute path as entries name it; tests put their own in place ("" restores
// the running program's).
QString applicationPath();
void setApplicationPath(const QString& path);

// The folder the entries live in.
QString autostartFolder();

// The program an entry's Exec value starts: its first word, quotes and escapes undone.
QString programOfExec(const QString& exec);
// An Exec value that starts exactly that program.
QString execFor(const QString& program);

}  // namespace LoginItems
