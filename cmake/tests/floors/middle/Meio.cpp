/*
 * Reaches the high room by a spaced-out include and by creating TAlto from its name.
 */
#include "middle/Meio.h"

  #  include "high/Alto.h"
#include "middle/Topo.h"
void Le() { auto a = TRegistroClasses::CriaOuGenerica("TAlto"); auto m = TRegistroClasses::Cria("TMeio"); }
