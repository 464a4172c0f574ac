#pragma once

#include <QStringList>

// The files of the Resources folder that the program cannot do without: every picture it
// draws. A run without one of them would show blank icons, so start-up refuses instead.
class BundleFiles {
  public:
    static QStringList pictures();
};
