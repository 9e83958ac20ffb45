#include "fiscal/engine/DFeException.h"
