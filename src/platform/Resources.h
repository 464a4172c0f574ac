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
};

}  // namespace platform
