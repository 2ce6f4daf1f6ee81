#include "courses.h"

namespace qv::testing {

const KursRad kKurs13 = UtanKurs(13);

}  // namespace qv::testing
