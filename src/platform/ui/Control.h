#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QWidget>

// A thin layer over Qt widgets that gives the preference panes the control rules they are
// written against: controls found by name (and by index within a control array), handlers
// raised alike by a user's change and by code, and only when a value really changes.
namespace ui {

// Names a control; a control array shares one name and tells its members by index.
template <class T>
T* named(T* control, const QString& name, int index = -1) {
    control->setObjectName(name);
    if (index >= 0) control->setProperty("controlIndex", index);
    return control;
}

// The index of a member of a control array, -1 for a control on its own.
inline int indexOf(const QObject* control) {
    const QVariant v = control->property("controlIndex");
    return v.isValid() ? v.toInt() : -1;
}

// The control of that name (and index, for a control array) anywhere below root; nullptr when
// there is none of that kind.
template <class T>
T* find(const QObject* root, const QString& name, int index = -1) {
    if (!root) return nullptr;
    for (T* child : root->findChildren<T*>(name)) {
        if (index < 0 || indexOf(child) == index) return child;
    }
    return nullptr;
}

// Places a control at left, top with a size, the way the layouts are written.
inline void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(left, top, width, height);
}

}  // namespace ui
