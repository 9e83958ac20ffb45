#include "middle/Meio.h"

  #  include "high/Alto.h"
#include "middle/Topo.h"
