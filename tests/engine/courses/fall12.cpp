#include "courses.h"

namespace qv::testing {

const KursRad kKurs12 = UtanKurs(12);

}  // namespace qv::testing
