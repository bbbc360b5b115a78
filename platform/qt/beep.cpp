/*
 * Passes the call to Qt's application bell and keeps no state.
 */
#include "platform/qt/beep.h"

#include <QApplication>

namespace hm {

void beep() { QApplication::beep(); }

}  // namespace hm
