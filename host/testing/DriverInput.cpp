#include "host/testing/DriverDetail.h"

namespace host::testing::detail {

void ResetViewInputAudio() {}

}  // namespace host::testing::detail
