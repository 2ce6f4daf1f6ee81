#include "courses.h"

namespace qv::testing {

const KursRad kKurs19 = UtanKurs(19);

}  // namespace qv::testing
