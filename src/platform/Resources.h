#pragma once

#include <QString>

namespace platform {

// The bundle's Resources folder: share/vorlix beside an installed program, Resources/ in the
// build tree.
class Resources {
  public:
    static QString folder();
    // The full path of a file in the Resources folder.
    static QString path(const QString& fileName);
    // Points the folder elsewhere; an empty text restores the lookup.
    static void setFolder(const QString& folder);
    // The Resources folder that belongs to a program in programFolder: the installed data
    // folder (bin/ -> share/vorlix) first, then the build tree's Resources/; empty when
    // neither exists.
    static QString folderBeside(const QString& programFolder);
};

}  // namespace platform
