#pragma once
// A widget of our own that takes the user's input (a drawing whose elements are dragged and
// linked) says so, so that whatever walks every input of the pages (tables, lists, spin
// boxes, combos) finds it as it finds Qt's.

#include <QVariant>
#include <QWidget>

namespace hm::fe {

inline constexpr const char* kUserInputProperty = "takesUserInput";

inline void markUserInput(QWidget& widget) { widget.setProperty(kUserInputProperty, true); }

inline bool markedUserInput(const QWidget& widget) { return widget.property(kUserInputProperty).toBool(); }

}  // namespace hm::fe
