#pragma once
// DropEBoard: the drop arrows of one editor cell. An arrow shows the way pieces move, so the
// picture of a direction is the opposite one (U shows Drop_D).

#include <vector>

#include "editor/EditorTypes.h"
#include "frame/BoardEnums.h"

class DropComp;

class DropEBoard {
 public:
  DropEBoard();
  void SetDropImage(const DropComp* entry);
  void SetDropImage(DROP_DIR direction);
  void DeleteDropImage();
  // The directions of the shown arrows in a fixed order (D, U, R, L, List); [U] when none shows.
  std::vector<DROP_DIR> DropComps() const;

  // The arrow layer is shown while a drop-direction entry is selected.
  bool layerShown = false;
  const EPicture& Drop_U() const { return Drop_U_; }
  const EPicture& Drop_D() const { return Drop_D_; }
  const EPicture& Drop_L() const { return Drop_L_; }
  const EPicture& Drop_R() const { return Drop_R_; }
  const EPicture& Drop_Last() const { return Drop_Last_; }

 private:
  EPicture Drop_U_, Drop_D_, Drop_L_, Drop_R_, Drop_Last_;
};
