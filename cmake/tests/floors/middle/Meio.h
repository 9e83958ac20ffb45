#pragma once
#include "low/Baixo.h"
