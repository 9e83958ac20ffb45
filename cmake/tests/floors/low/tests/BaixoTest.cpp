#include "low/Baixo.h"
#include "tests/Apoio.h"
