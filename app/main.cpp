// The program's entry point. The windows are started from here as they are built; for now
// the program prepares its session and ends.
#include "model/session.h"

int main() {
  model::Session session(model::Paths::fromEnvironment());
  return 0;
}
