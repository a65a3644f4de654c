#pragma once
// The hover look of a command button.

class QAbstractButton;

namespace platform {

// A command button whose caption turns bold under the pointer; its window sets it back (from
// the move of a panel or of the window). The button keeps the moves over it, which a button
// would otherwise pass on to the panel under it, undoing the look at once.
void boldUnderPointer(QAbstractButton& button);

}  // namespace platform
