#include "courses.h"

namespace qv::testing {

const KursRad kKurs05 = UtanKurs(5);

}  // namespace qv::testing
