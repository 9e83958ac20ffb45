#include "engines/core/DFeException.h"
