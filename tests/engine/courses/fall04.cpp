#include "courses.h"

namespace qv::testing {

const KursRad kKurs04 = UtanKurs(4);

}  // namespace qv::testing
