#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The bundle's Resources folder: share/vorlix beside an installed program, Resources/ in the
// build tree.
class Resources {
  public:
    // Empty when the program has no Resources folder beside it.
    static QString folder();
    // The full path of a file in the Resources folder.
    static QString path(const QString& fileName);
    // Points the folder elsewhere; an empty text restores the lookup.
    static void setFolder(const QString& folder);
    // The Resources folder that belongs to a program in programFolder: the installed data
    // folder (bin/ -> share/vorlix) first, then, for a program of a build tree (a folder with
    // CMakeCache.txt at or above the program's), that tree's Resources/; empty when neither.
    static QString folderBeside(const QString& programFolder);
    // What keeps the program from starting with its files: no Resources folder, or one of the
    // given files (relative to it) missing or empty. Empty when all are there.
    static QString problem(const QStringList& required);
};

}  // namespace platform
