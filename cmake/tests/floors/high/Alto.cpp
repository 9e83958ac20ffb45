/*
 * Registers TAlto and TMeio under the names that other rooms' files pass as text.
 */
#include "low/Baixo.h"
#include "middle/Meio.h"
#include <vector>
#include "Local.h"
void Registra() { TRegistroClasses::Registra<TAlto>("TAlto"); TRegistroClasses::Registra<TMeio>("TMeio"); }
