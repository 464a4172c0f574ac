#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

// The options menu of every calendar window: its rows and what each one does.
namespace OptionsMenu {

// The rows in order; an empty text is a separator. "&&" stands for one "&" on screen.
QStringList rows();

// Carries out the row with this text (as stored), then ends the menu-bar selection. Any
// other text only ends the selection.
void mnuOptions_Action(const QString& item);

// Shows the rows at a screen point and gives the chosen row's text, "" when dismissed.
QString run(const QStringList& rows, QPoint at);

}  // namespace OptionsMenu
