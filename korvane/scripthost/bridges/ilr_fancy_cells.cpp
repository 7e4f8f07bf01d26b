#include "korvane/scripthost/bridges/ilr_fancy_cells.h"

#include "korvane/platform/script/crossing.h"

namespace korvane {

void ILRFancyCellBridge::OnInit() {
  m_UpdateContent = FindMethod("UpdateContent", 1);
  m_UpdatePosition = FindMethod("UpdatePosition", 1);
}

void ILRFancyCellBridge::UpdateContent(const FancyItem& data) const {
  Require(m_UpdateContent, "UpdateContent").Call(GetILRObject(), data);
}

void ILRFancyCellBridge::UpdatePosition(float position) const {
  Require(m_UpdatePosition, "UpdatePosition").Call(GetILRObject(), position);
}

void ILRFancyScrollRectCellBridge::OnInit() {
  ILRFancyCellBridge::OnInit();
  m_UpdatePosition2 = FindMethod("UpdatePosition", 2);
}

void ILRFancyScrollRectCellBridge::UpdatePosition(float normalizedPosition, float localPosition) const {
  Require(m_UpdatePosition2, "UpdatePosition").Call(GetILRObject(), normalizedPosition, localPosition);
}

}  // namespace korvane
