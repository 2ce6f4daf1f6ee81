#include "courses.h"

namespace qv::testing {

const KursRad kKurs08 = UtanKurs(8);

}  // namespace qv::testing
