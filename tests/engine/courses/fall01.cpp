#include "courses.h"

namespace qv::testing {

const KursRad kKurs01 = UtanKurs(1);

}  // namespace qv::testing
