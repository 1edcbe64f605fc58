#include "timing/dxf_panel.h"

DxfPanel::DxfPanel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

int DxfPanel::FrameWidth() const {
  return FBorderWidth + (FBevelOuter != bvNone ? FBevelWidth : 0) + (FBevelInner != bvNone ? FBevelWidth : 0) +
         (FBorderStyle != bsNone ? FBorderWidth : 0);
}
