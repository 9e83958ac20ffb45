#include "low/Baixo.h"
#include "middle/Meio.h"
#include <vector>
#include "Local.h"
