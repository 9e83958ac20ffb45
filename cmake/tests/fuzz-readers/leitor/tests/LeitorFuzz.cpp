#include "leitor/Leitor.h"
#include "tests/support/FuzzTenta.h"
