#pragma once

#include <QString>

// Launch at login through the desktop's autostart folders: the user's ($XDG_CONFIG_HOME/autostart)
// and the system's ($XDG_CONFIG_DIRS/autostart), a user's entry replacing a system one of the
// same file name. The program is a login item while an entry in effect starts the running
// program and the session would start it. Entries of other programs are left as they are.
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

// An Exec value that starts exactly that program.
QString execFor(const QString& program);
// What an entry of ours names: the bare program name when PATH finds the running program
// under it, its absolute path otherwise.
QString execProgram();

}  // namespace LoginItems
