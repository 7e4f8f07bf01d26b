/*
 * Passes a cell's item and position on to its script object. OnInit looks the methods up once, and
 * each update goes through Require and CallingScript, so errors reach the view.
 */
#include "korvane/scripthost/bridges/ilr_fancy_cells.h"

#include "korvane/platform/script/crossing.h"

namespace korvane {

void ILRFancyCellBridge::OnInit() {
  m_UpdateContent = FindMethod("UpdateContent", 1);
  m_UpdatePosition = FindMethod("UpdatePosition", 1);
}

void ILRFancyCellBridge::UpdateContent(const FancyItem& data) const {
  const ScriptMethod& method = Require(m_UpdateContent, "UpdateContent", 1);
  CallingScript([&] { method.Call(GetILRObject(), data); });
}

void ILRFancyCellBridge::UpdatePosition(float position) const {
  const ScriptMethod& method = Require(m_UpdatePosition, "UpdatePosition", 1);
  CallingScript([&] { method.Call(GetILRObject(), position); });
}

void ILRFancyScrollRectCellBridge::OnInit() {
  // Without this call UpdateContent would never be looked up, and each update would throw.
  ILRFancyCellBridge::OnInit();
  // Told apart from the one-parameter UpdatePosition by its parameter count alone.
  m_UpdatePosition2 = FindMethod("UpdatePosition", 2);
}

void ILRFancyScrollRectCellBridge::UpdatePosition(float normalizedPosition, float localPosition) const {
  const ScriptMethod& method = Require(m_UpdatePosition2, "UpdatePosition", 2);
  CallingScript([&] { method.Call(GetILRObject(), normalizedPosition, localPosition); });
}

}  // namespace korvane
