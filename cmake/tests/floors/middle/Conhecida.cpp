#include "high/Alto.h"
