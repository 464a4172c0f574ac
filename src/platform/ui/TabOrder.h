#pragma once

class QWidget;

namespace ui {

// Chains the Tab key through the controls under root as they stand on screen: box after box
// in reading order, and within a box row after row from the top, each row from the left. A box
// is a group box under root, the controls it covers being its contents; a control in no box
// counts as a box of its own. Controls inside sub-panels take their place by where they stand
// in root, so a sub-panel's controls mingle with the rest of their box.
void orderTabsByPlace(QWidget* root);

}  // namespace ui
