#include "courses.h"

namespace qv::testing {

const KursRad kKurs10 = UtanKurs(10);

}  // namespace qv::testing
