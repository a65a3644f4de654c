#include "a/a.h"
#include "c/c.h"
