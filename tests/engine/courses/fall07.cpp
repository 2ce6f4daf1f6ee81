#include "courses.h"

namespace qv::testing {

const KursRad kKurs07 = UtanKurs(7);

}  // namespace qv::testing
