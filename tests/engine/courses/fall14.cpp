#include "courses.h"

namespace qv::testing {

const KursRad kKurs14 = UtanKurs(14);

}  // namespace qv::testing
