#include "courses.h"

namespace qv::testing {

const KursRad kKurs17 = UtanKurs(17);

}  // namespace qv::testing
