#pragma once

#include <QString>
#include <QWidget>

#include "platform/ui/Control.h"

class PreferencesWindow;

// The common ground of the four panes: each is 534 x 290 and reaches its sibling panes, and
// their controls, through the window it sits in.
class PreferencePane : public QWidget {
  public:
    explicit PreferencePane(const QString& name, QWidget* parent = nullptr);

  protected:
    // The window the pane sits in, nullptr outside one.
    PreferencesWindow* preferencesWindow() const;
    // The side on which a newly shown item goes: right while the alignment's Right is on.
    bool showOnRight() const;
};
