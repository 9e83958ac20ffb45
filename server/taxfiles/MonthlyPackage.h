#pragma once
// The monthly closing package: a zip of the period's stored XML of the documents asked for, in
// folders NFe/, NFCe/, CTe/, CTeOS/ and NotasEntrada/ (each split by day, dd-mm-yyyy/, on request),
// the environment's documents only, events beside their document (<key>-evento.xml); the two
// management reports as CSV (Windows-1252, ";") under Relatorios/, and the month's Sintegra file
// under Sintegra/ when ticked. Entries are sorted by name and dated by their document's day (the
// others by the period's last day), so the same data gives the same zip.

#include <cstddef>
#include <string>
#include <vector>

#include "server/ServerConfig.h"
#include "server/taxfiles/TaxFileGenerator.h"

namespace qvserver {

class Snapshot;

struct PackageRequest {
  TaxFileRequest base;        // company, user, workstation, environment; `fechamento` is the inventory
  std::string inicio, fim;    // "yyyy-mm-dd"
  int retorno = 1;            // 0 by e-mail, 1 as the answer
  int separacao = 1;          // 0 split by day
  bool nfe = false, nfce = false, cte = false, cteos = false, entradas = false, sintegra = false;
  bool monofasicos = false;   // "Rel. Monofásicos"
  bool entradasP1 = false;    // "Rel. Registros de Entrada - P1"
  std::string email;
};

struct Package {
  std::string zip;
  std::size_t documentos = 0;  // XML files in it: none is "no package"
  std::string razao, cnpj, emailEmpresa;
};

Package buildMonthlyPackage(const PackageRequest& request, Snapshot& snapshot, const StorageSettings& storage);

struct ZipEntry {
  std::string nome;
  std::string dados;
  std::string data;  // "yyyy-mm-dd": the entry's time stamp, at midnight
};
// The entries, in the order given, deflated.
std::string zipOf(const std::vector<ZipEntry>& entradas);

}  // namespace qvserver
