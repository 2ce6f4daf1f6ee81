#include "courses.h"

namespace qv::testing {

const KursRad kKurs11 = UtanKurs(11);

}  // namespace qv::testing
