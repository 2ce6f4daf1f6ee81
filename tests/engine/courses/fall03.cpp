#include "courses.h"

namespace qv::testing {

const KursRad kKurs03 = UtanKurs(3);

}  // namespace qv::testing
