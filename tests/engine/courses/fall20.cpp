#include "courses.h"

namespace qv::testing {

const KursRad kKurs20 = UtanKurs(20);

}  // namespace qv::testing
