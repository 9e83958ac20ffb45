#pragma once
// The engine's date-time arithmetic on day counts: encoding, decoding, formatting, parsing and the clock.

#include "engines/core/DFeException.h"

#include <string>
#include <string_view>

namespace dfe {

// Day count since 1899-12-30 with the time of day as the fraction; 0 means "not set".
using TDateTime = double;

struct DataHoraPartes {
  int ano = 1899, mes = 12, dia = 30, hora = 0, minuto = 0, segundo = 0, milissegundo = 0;
};

// Proleptic Gregorian calendar; raise EConversao for components out of range.
TDateTime EncodeDate(int ano, int mes, int dia);
TDateTime EncodeTime(int hora, int minuto, int segundo, int milissegundo = 0);
TDateTime EncodeDateTime(int ano, int mes, int dia, int hora, int minuto, int segundo, int milissegundo = 0);
bool TryEncodeDate(int ano, int mes, int dia, TDateTime& out);
bool TryEncodeTime(int hora, int minuto, int segundo, int milissegundo, TDateTime& out);
DataHoraPartes DecodeDateTime(TDateTime v);

// The whole-day part and the time-of-day part of a value.
TDateTime DatePart(TDateTime v);
TDateTime TimePart(TDateTime v);

// Format with the tokens yyyy, yy, mm, dd, hh, nn, ss (the only ones the engine uses).
std::string FormatDateTime(std::string_view formato, TDateTime v);

// The current local time of this machine.
TDateTime Agora();

}  // namespace dfe
