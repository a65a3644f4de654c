/*
 * Blocks the calling thread for the duration without processing events.
 */
#include "model/event_pump.h"

#include <thread>

namespace model {

void SleepingPump::pause(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

}  // namespace model
