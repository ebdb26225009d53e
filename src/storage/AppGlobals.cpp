// Storage of the start-up flag
#include "storage/AppGlobals.h"

namespace kf {

bool PortableMode = false;

} // namespace kf
