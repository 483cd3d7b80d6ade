// The scripted pad and the frame record of the visit fakes, without their stand-ins of map parts.
#include "main/controller/controller.h"
#include "wmap_visit_fakes.h"

namespace wmap_test {
Visit& visit() {
    static Visit v;
    return v;
}
void record_drawn_frame(void) {}
}  // namespace wmap_test

const ControllerSample* sov_input_sample(int) { return &wmap_test::visit().pad; }
