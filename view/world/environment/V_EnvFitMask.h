#pragma once
// V_EnvFitMask: an object's fit mask, one eTileState per cell of its
// unrotated footprint (SizeX by SizeY). The object maps its rotated cells
// onto it with CorrectPosByRotate.
#include "core/helpers/GenericMatrix2D.h"
#include "view/world/environment/eTileState.h"

class V_EnvFitMask final : public CoreGame::GenericMatrix2D<eTileState> {
 public:
  using GenericMatrix2D::GenericMatrix2D;
};
