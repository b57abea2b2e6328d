#pragma once
// The way a slider or scroll bar grows.
namespace vorin {

enum class UiDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline int AxisOf(UiDirection d) { return d == UiDirection::LeftToRight || d == UiDirection::RightToLeft ? 0 : 1; }
inline bool IsReversed(UiDirection d) { return d == UiDirection::RightToLeft || d == UiDirection::TopToBottom; }

}  // namespace vorin
