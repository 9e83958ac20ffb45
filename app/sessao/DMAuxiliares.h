#pragma once
// TDMAuxiliares: the program-wide module of the cached auxiliary tables. It loads the units of
// measure and the product types at creation and fills windows' datasets from the cache files
// Auxiliares/<TABLE>.XML, reading a missing table from the server and caching it.

#include <memory>
#include <string_view>

#include "platform/data/DataSet.h"

namespace qv::app {

class TDMAuxiliares {
 public:
  // DataModuleCreate: fills cdsUnidadeMedida from UNIDADE and cdsProduto_tipo from PRODUTOTIPO.
  TDMAuxiliares();
  TDMAuxiliares(const TDMAuxiliares&) = delete;
  TDMAuxiliares& operator=(const TDMAuxiliares&) = delete;

  // The program-wide module; nullptr until the opening creates it.
  static TDMAuxiliares* Instancia();
  static void CriaInstancia();
  static void LiberaInstancia();

  // Fills the dataset from Auxiliares/<pAxuliares>.XML. When the file cannot be loaded and the
  // table has a class to read from, the table is read from the server (every field), cached and
  // loaded. Never raises: on any failure the dataset keeps what it held. A national table's codes no
  // longer in force stay in it hidden (core/data/Vigencia.h): not offered, still shown on a document.
  static void CriaClientDataSet(qv::data::DataSet& pClientDataset, std::string_view pAxuliares);
  // The table as a picker lists it: its columns and TEXTO, the code of `campoCodigo` before its wording
  // ("01 - Operação Tributável com Alíquota Básica"), so that a code is typed and read; a code out of
  // force stays, hidden, for the records that carry it.
  static void CriaListaComCodigo(qv::data::DataSet& lista, std::string_view tabela, std::string_view campoCodigo);
  // The domain class read for a table whose cache file is missing; empty when it has none.
  // Names are matched exactly.
  static std::string_view ClasseFallback(std::string_view pAxuliares);

  qv::data::DataSet cdsUnidadeMedida;
  qv::data::DataSet cdsProduto_tipo;
};

}  // namespace qv::app
