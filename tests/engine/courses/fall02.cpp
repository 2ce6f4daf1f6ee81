#include "courses.h"

namespace qv::testing {

const KursRad kKurs02 = UtanKurs(2);

}  // namespace qv::testing
