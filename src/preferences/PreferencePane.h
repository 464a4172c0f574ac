#pragma once

#include <QString>
#include <QWidget>

#include "platform/ui/Control.h"

// The common ground of the four panes: each is 534 x 290 and reaches its sibling panes, and
// their controls, by name through the window it sits in.
class PreferencePane : public QWidget {
  public:
    explicit PreferencePane(const QString& name, QWidget* parent = nullptr);

  protected:
    // The sibling pane of that name in the same window, nullptr outside a window.
    QWidget* pane(const QString& name) const;
    template <class T>
    T* control(const QString& paneName, const QString& name, int index = -1) const {
        return ui::find<T>(pane(paneName), name, index);
    }
    // The side on which a newly shown item goes: right while the alignment's Right is on.
    bool showOnRight() const;
};
