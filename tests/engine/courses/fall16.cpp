#include "courses.h"

namespace qv::testing {

const KursRad kKurs16 = UtanKurs(16);

}  // namespace qv::testing
