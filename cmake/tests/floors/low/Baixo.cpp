#include "tests/Apoio.h"
