#pragma once
// The text colours of a titles list: the grids' colour rule of the core.

#include "core/gui/CoresGrade.h"

namespace qv::finance {

using TCoresTitulos = qv::core::gui::TCoresGrade;

}  // namespace qv::finance
