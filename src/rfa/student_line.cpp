#include "rfa/student_line.h"

namespace rfa {

StudentText studentText(model::Session&, const std::vector<double>&) { return {}; }

}  // namespace rfa
