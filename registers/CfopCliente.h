#pragma once
// TCfopCliente: a company's override of a national CFOP, and the CFOP list every CFOP picker shows,
// kept in a cache file per company and rebuilt when the company's CFOP version changes.

#include "core/data/ClasseBase.h"

namespace qv::registers {

class TCfopCliente : public qv::core::TClasseBase {
 public:
  TCfopCliente();
  // Fills `cds` with the logged company's CFOP list (national rows merged with its overrides):
  // from Auxiliares/<company>/CFOP.XML while the company's version is the one cached beside it in
  // VERSAO.XML, else (or when the file cannot be read) from the server, rewriting both files.
  // Each company has its own files, so two companies never see each other's overrides.
  static int ComboGrid(qv::data::DataSet& cds);
};

}  // namespace qv::registers
