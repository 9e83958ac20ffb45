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
  // After the company's overrides changed: SobeVersao raises the company's CFOP version, so every
  // workstation of the company fetches the list again (call it inside the save's batch);
  // RenovaCache rebuilds this workstation's list at once.
  static void SobeVersao();
  static void RenovaCache();
};

}  // namespace qv::registers
