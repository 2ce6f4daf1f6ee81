#include "courses.h"

namespace qv::testing {

const KursRad kKurs18 = UtanKurs(18);

}  // namespace qv::testing
