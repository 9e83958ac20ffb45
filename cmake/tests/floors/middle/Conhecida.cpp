/*
 * Reaches the upper room twice: by its include and by TAlto's name as text.
 */
#include "high/Alto.h"
void Conhece() { ComboGrid("TAlto", cds, Variant(), ""); }
