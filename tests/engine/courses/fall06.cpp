#include "courses.h"

namespace qv::testing {

const KursRad kKurs06 = UtanKurs(6);

}  // namespace qv::testing
