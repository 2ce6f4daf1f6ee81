#include "courses.h"

namespace qv::testing {

const KursRad kKurs09 = UtanKurs(9);

}  // namespace qv::testing
