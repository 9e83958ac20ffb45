#pragma once
// The main window's report buttons name their actions from here; they live with the framework.
#include "reports/framework/AcoesRelatorio.h"
