#pragma once
#include "middle/Laco2.h"
