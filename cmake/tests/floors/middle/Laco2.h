#pragma once
#include "middle/Laco1.h"
