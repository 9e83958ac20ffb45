#pragma once
// The one municipality table of both NFS-e engines: each municipality's IBGE code, name, state and
// four-digit federal (TOM/SIAFI) code, from the reference files the program ships (data/municipios-ibge.csv
// and data/municipios-tom.csv, compiled in). It is built once, on first use, and never changes; any thread
// may read it. Each engine's conversions are views over these rows, so a code one engine writes is the code
// the other reads back.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nfse::common {

struct Municipio {
  std::int32_t codigoIBGE = 0;
  std::string nome;  // as the IBGE list writes it, UTF-8 with accents
  std::string UF;
  int codigo4 = 0;   // the federal four-digit code; 0 where the federal list gives none
};

// Every municipality of the IBGE list, in ascending IBGE code.
const std::vector<Municipio>& Municipios();
// nullptr when the code is no municipality of the list.
const Municipio* MunicipioPorIBGE(std::int64_t codigo);
// The municipality whose four-digit code this is; nullptr when none has it (0, negative, above 9997).
const Municipio* MunicipioPorCodigo4(std::int64_t codigo);

// A four-digit code as the layouts write it, with its leading zeros: "0033".
std::string Codigo4Texto(int codigo4);

// The rows built from the two files' texts (what Municipios() holds, built anew): for the benchmark of
// the first use and for the tests of the data.
std::vector<Municipio> LerMunicipios(std::string_view csvIBGE, std::string_view csvTOM);

// The lines of a reference file after its header, each as its fields: ";"-separated, a field in double
// quotes may hold ";" and a doubled quote; "\r\n" ends a line like "\n"; empty lines are skipped.
std::vector<std::vector<std::string>> LinhasCsv(std::string_view csv);

}  // namespace nfse::common
